/*
 * Keeps the reverse-riding flag and passes it on. The two button operations set the flag and swap
 * the buttons and pictures at once, while the bicycles receive it on the next onFrame.
 */
#include "game/session/reverse.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/Bicycle.h"
#include "engine/ui/Toggle.h"

namespace ts {
namespace {
// An unset reference is skipped, so a scene may leave out a button or picture.
void show(const Ref<SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

// Sets the flag to true: here "forward" switches reverse riding on, and backward switches it off.
void reverse::forward() {
    Revers = true;
    show(button1, false);
    show(button2, true);
    show(image1, true);
    show(image2, false);
}

void reverse::backward() {
    Revers = false;
    show(button1, true);
    show(button2, false);
    show(image2, true);
    show(image1, false);
}

// Only the bicycles are updated here. A scene that starts with the flag on must therefore set up
// the matching buttons and pictures itself.
void reverse::onFrame() {
    // Overwritten every frame on purpose: the flag is the one source of the riding direction.
    for (auto& b : bicycle_Code)
        if (b) b->reversed = Revers;
}

}  // namespace ts

namespace {
const ts::Registration<ts::reverse> reverseRegistration{
    "reverse", [](ts::TypeBuilder<ts::reverse>& t) {
        t.field("button1", &ts::reverse::button1)
            .field("button2", &ts::reverse::button2)
            .field("Revers", &ts::reverse::Revers)
            .field("bicycle_Code", &ts::reverse::bicycle_Code)
            .field("image1", &ts::reverse::image1)
            .field("image2", &ts::reverse::image2)
            .op("forward", &ts::reverse::forward)
            .op("backward", &ts::reverse::backward);
    }};
}  // namespace
