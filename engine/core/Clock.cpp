/*
 * Turns either a fixed step or measured steady-clock time into the deltas of one frame; the totals
 * grow by those deltas in beginFrame.
 */
#include "engine/core/Clock.h"

#include <algorithm>

namespace ts {

Clock Clock::makeVirtual(double realDelta) {
    Clock c;
    c.virtual_ = true;
    c.fixedDelta_ = realDelta;
    return c;
}

Clock Clock::makeWall(double maxDelta) {
    Clock c;
    c.virtual_ = false;
    c.maxDelta_ = maxDelta;
    c.last_ = std::chrono::steady_clock::now();
    return c;
}

void Clock::beginFrame() {
    if (virtual_) {
        wallDelta_ = fixedDelta_;
    } else {
        auto now = std::chrono::steady_clock::now();
        // After a 0.25 s stall a cap of 0.1 counts 0.1 s; the rest is dropped, not carried over.
        wallDelta_ = std::clamp(std::chrono::duration<double>(now - last_).count(), 0.0, maxDelta_);
        last_ = now;
    }
    wallTime_ += wallDelta_;
    realDelta_ = suspended_ ? 0 : wallDelta_;
    delta_ = realDelta_ * timeScale_;
    time_ += delta_;
    realTime_ += realDelta_;
    ++frames_;
}

}  // namespace ts
