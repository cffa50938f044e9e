#include "engine/kit/StuntCounter.h"

#include <cmath>
#include <numbers>

namespace ts {
namespace {
constexpr float kTurn = 2 * std::numbers::pi_v<float>;
// A landing up to this far short of a full turn still counts it: riders land on the wheels they
// have, not on a measured angle.
constexpr float kFlipTolerance = kTurn / 6;
}  // namespace

StuntCounter::Result StuntCounter::update(const Sample& s) {
    Result r;
    const bool down = s.rearDown || s.frontDown;
    if (!down) {
        if (!airborne_) {
            airborne_ = true;
            airSeconds_ = 0;
            takeoffAngle_ = s.angle;
        }
        airSeconds_ += s.dt;
    } else if (airborne_) {
        airborne_ = false;
        if (airSeconds_ >= landingAirSeconds_) {
            r.landed = true;
            r.airSeconds = airSeconds_;
            r.flips =
                static_cast<int>((std::abs(s.angle - takeoffAngle_) + kFlipTolerance) / kTurn);
            r.backwards = s.angle > takeoffAngle_;
        }
    }
    if (s.rearDown && !s.frontDown) {
        wheelieTime_ += s.dt;
        if (!wheelieCounted_ && wheelieTime_ >= wheelieSeconds_) {
            wheelieCounted_ = true;
            r.wheelie = true;
        }
    } else {
        wheelieTime_ = 0;
        wheelieCounted_ = false;
    }
    return r;
}

void StuntCounter::reset() {
    airborne_ = false;
    airSeconds_ = 0;
    wheelieTime_ = 0;
    wheelieCounted_ = false;
}

}  // namespace ts
