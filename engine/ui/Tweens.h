#pragma once
// Animations of UI values over scaled time, with a call when each one completes. One per
// engine run, reached as engine.state<Tweens>().
//
// A tween is a routine owned by the animated component, so it follows the engine's routine
// rules: deactivating or destroying the component's object ends it on the spot, where it
// stands, and its completion call never runs. Reactivating the object does not resume it.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"

namespace ts {

class Image;

class Tweens {
public:
    /// Moves `image`'s fill amount from its present value to `target` (held within 0..1) over
    /// `seconds` of scaled time, one step per frame from the next frame on, then calls
    /// `onComplete` (if given). A duration of 0 or less completes in the next frame. A new fill
    /// tween on the same image replaces the running one, whose completion call is dropped.
    /// Returns false, with a log line, when the image's object is inactive: nothing happens.
    bool fillTo(Image& image, float target, double seconds, std::function<void()> onComplete = {});
    /// True while a fill tween runs on `image`.
    bool isFilling(const Image& image) const;
    /// Ends the fill tween of `image` where it stands, without its completion call.
    void stopFill(Image& image);

private:
    struct Running {
        Ref<Image> image;
        RoutineId routine;
    };
    std::vector<Running> running_;
};

}  // namespace ts
