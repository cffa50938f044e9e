#include "game/session/fail.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/Bicycle.h"
#include "game/session/Chllange.h"
#include "game/session/SessionSteps.h"
#include "game/session/gameplay.h"

namespace ts {
namespace {
// Entry 1 of the level and challenge controllers' end panels.
constexpr std::size_t kFailedPanel = 1;
}  // namespace

template <class X>
void fail::failOn(X& x) {
    Engine& e = engine();
    session::setActiveAt(x.Panels, kFailedPanel, true);
    session::setEnabled(x.touchCanvas, false);
    // Removed at the end of the frame; the steps below still run.
    e.destroy(object());
    e.clock().setTimeScale(0);
    x.GamePaused = true;
    if (sound)
        if (auto* source = sound->get<AudioSource>()) source->setEnabled(false);
}

void fail::onTouch(const Contact& contact) {
    Engine& e = engine();
    const bool bicycle = contact.other && contact.other->tag() == Bicycle::kBodyTag;
    if (bicycle && e.activeSceneName() == gameplay::kSceneName)
        if (gameplay* x = gameplay::instance(e).get()) {
            e.log().info(kLevelFailLine);
            failOn(*x);
        }
    if (e.activeSceneName() == Chllange::kSceneName)
        if (Chllange* x = Chllange::instance(e).get()) failOn(*x);
}

}  // namespace ts

namespace {
const ts::Registration<ts::fail> reg{"fail", [](ts::TypeBuilder<ts::fail>& t) {
    t.field("sound", &ts::fail::sound);
}};
}  // namespace
