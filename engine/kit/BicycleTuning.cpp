/*
 * Brings a tuning record into ridable ranges, working on a copy so the stored values stay as
 * written. Each field is fitted on its own, except the head height, whose lower limit depends on
 * the wheel radius.
 */
#include "engine/kit/BicycleTuning.h"

#include <algorithm>
#include <cmath>

namespace ts {
namespace {
void fit(float& v, float def, float lo, float hi) {
    // Infinities become the default too, not the nearest limit.
    v = std::isfinite(v) ? std::clamp(v, lo, hi) : def;
}
}  // namespace

BicycleTuning BicycleTuning::sanitized() const {
    const BicycleTuning d;
    BicycleTuning t = *this;
    fit(t.wheelBase, d.wheelBase, 0.5f, 3);
    // Must come before headHeight, which uses the fitted radius: at most 1, it puts that lower
    // limit at 2.5, still under the upper 4.
    fit(t.wheelRadius, d.wheelRadius, 0.1f, 1);
    // Masses stay above zero because other code divides by them.
    fit(t.frameMass, d.frameMass, 0.5f, 500);
    fit(t.riderMass, d.riderMass, 0.5f, 500);
    fit(t.wheelMass, d.wheelMass, 0.1f, 100);
    // The head sits above the frame, which sits above the wheels.
    fit(t.headHeight, d.headHeight, 2 * t.wheelRadius + 0.5f, 4);
    fit(t.pedalTorque, d.pedalTorque, 0, 5000);
    fit(t.brakeTorque, d.brakeTorque, 0, 5000);
    fit(t.reverseSpeed, d.reverseSpeed, 0, 30);
    fit(t.leanTorque, d.leanTorque, 0, 5000);
    fit(t.standstillLean, d.standstillLean, 0, 1);
    fit(t.airControl, d.airControl, 0, 5);
    fit(t.angularDamping, d.angularDamping, 0, 20);
    fit(t.suspensionFrequency, d.suspensionFrequency, 0.5f, 20);
    fit(t.suspensionDamping, d.suspensionDamping, 0, 2);
    fit(t.suspensionTravel, d.suspensionTravel, 0.01f, 0.5f);
    fit(t.tyreGrip, d.tyreGrip, 0, 5);
    fit(t.crashSeconds, d.crashSeconds, 0, 10);
    fit(t.wheelieSeconds, d.wheelieSeconds, 0.1f, 10);
    fit(t.landingAirSeconds, d.landingAirSeconds, 0, 5);
    fit(t.skidSlip, d.skidSlip, 0.1f, 50);
    return t;
}

}  // namespace ts
