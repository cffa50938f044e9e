#include "engine/ui/Tweens.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

namespace ts {
namespace {

// The routine owns copies of everything but the image, which outlives it: the engine ends a
// component's routines before it removes the component.
Routine fillRoutine(Image& image, float from, float to, double seconds, double startTime,
                    std::function<void()> onComplete) {
    const Clock& clock = image.engine().clock();
    for (;;) {
        co_await nextFrame();
        const double elapsed = clock.time() - startTime;
        if (elapsed + kTimeEpsilon >= seconds) break;
        image.setFillAmount(from + (to - from) * static_cast<float>(elapsed / seconds));
    }
    image.setFillAmount(to);
    if (onComplete) onComplete();
}
}  // namespace

bool Tweens::fillTo(Image& image, float target, double seconds, std::function<void()> onComplete) {
    if (!image.object().activeInHierarchy() || image.isDestroyed()) {
        image.engine().log().error("fill tween not started: \"" + image.object().path() +
                                   "\" is inactive");
        return false;
    }
    stopFill(image);
    if (std::isnan(target)) target = image.fillAmount;
    target = std::clamp(target, 0.f, 1.f);
    if (!std::isfinite(seconds)) seconds = 0;
    const double start = image.engine().clock().time();
    const RoutineId id = image.startRoutine(
        fillRoutine(image, image.fillAmount, target, seconds, start, std::move(onComplete)));
    std::erase_if(running_, [&](const Running& r) { return !r.image || r.image.get() == &image; });
    running_.push_back({Ref<Image>(image), id});
    return id != 0;
}

bool Tweens::isFilling(const Image& image) const {
    // An image runs no routines of its own, so a live routine of it is its tween; the entry
    // alone cannot tell, since a routine that ended at deactivation leaves it behind.
    const bool listed = std::any_of(running_.begin(), running_.end(), [&](const Running& r) {
        return r.image.get() == &image && r.routine != 0;
    });
    return listed && image.engine().scheduler().countOf(image) > 0;
}

void Tweens::stopFill(Image& image) {
    for (Running& r : running_)
        if (r.image.get() == &image && r.routine != 0) {
            image.stopRoutine(r.routine);
            r.routine = 0;
        }
}

}  // namespace ts
