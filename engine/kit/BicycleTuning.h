#pragma once
// How one bicycle with its rider is built and rides: sizes, masses, pedalling and braking
// torques, lean, suspension and the stunt and crash rules. Scene data, one record per bicycle,
// so each rider and bicycle pair of the menu can ride its own way.
#include "engine/core/FieldCodec.h"

namespace ts {

struct BicycleTuning {
    /// Metres between the wheel hubs.
    float wheelBase = 1.05f;
    /// Wheel radius in metres.
    float wheelRadius = 0.34f;
    /// Kilograms of the frame, and of the rider sitting on it.
    float frameMass = 14;
    float riderMass = 62;
    /// Kilograms of each wheel.
    float wheelMass = 2.5f;
    /// Height of the rider's head above the ground line, metres; its touching the ground is a
    /// crash.
    float headHeight = 1.55f;
    /// Newton-metres on the rear wheel at full pedal input.
    float pedalTorque = 90;
    /// Newton-metres on both wheels together at full brake input.
    float brakeTorque = 170;
    /// Top speed when riding backwards (the reverse switch), metres per second.
    float reverseSpeed = 4;
    /// Newton-metres turning the frame at full lean input on the ground.
    float leanTorque = 240;
    /// Share of the lean torque that works standing still on the ground (it grows to all of it
    /// with speed): a rider's weight shift rocks a standing bicycle, it does not flip it.
    float standstillLean = 0.3f;
    /// Share of the lean torque that works in the air.
    float airControl = 0.75f;
    /// Turning of the frame lost per second, a share (keeps spins controllable).
    float angularDamping = 1.2f;
    /// Suspension spring frequency in hertz, its damping ratio, and travel in metres.
    float suspensionFrequency = 4;
    float suspensionDamping = 0.7f;
    float suspensionTravel = 0.12f;
    /// Grip of the tyres.
    float tyreGrip = 1.1f;
    /// Seconds a crashed rider lies before being put back at the last safe point.
    float crashSeconds = 1;
    /// Seconds on the rear wheel alone that count as a wheelie.
    float wheelieSeconds = 1;
    /// Seconds in the air before touching down counts as a landing.
    float landingAirSeconds = 0.3f;
    /// Metres per second of tyre slip at which a skid starts.
    float skidSlip = 2;

    static void describe(RecordBuilder<BicycleTuning>& r) {
        using T = BicycleTuning;
        r.name = "BicycleTuning";
        r.field("wheelBase", &T::wheelBase)
            .field("wheelRadius", &T::wheelRadius)
            .field("frameMass", &T::frameMass)
            .field("riderMass", &T::riderMass)
            .field("wheelMass", &T::wheelMass)
            .field("headHeight", &T::headHeight)
            .field("pedalTorque", &T::pedalTorque)
            .field("brakeTorque", &T::brakeTorque)
            .field("reverseSpeed", &T::reverseSpeed)
            .field("leanTorque", &T::leanTorque)
            .field("standstillLean", &T::standstillLean)
            .field("airControl", &T::airControl)
            .field("angularDamping", &T::angularDamping)
            .field("suspensionFrequency", &T::suspensionFrequency)
            .field("suspensionDamping", &T::suspensionDamping)
            .field("suspensionTravel", &T::suspensionTravel)
            .field("tyreGrip", &T::tyreGrip)
            .field("crashSeconds", &T::crashSeconds)
            .field("wheelieSeconds", &T::wheelieSeconds)
            .field("landingAirSeconds", &T::landingAirSeconds)
            .field("skidSlip", &T::skidSlip);
    }

    /// A copy with every value brought into a range the physics can ride (non-finite ones
    /// replaced by the defaults).
    BicycleTuning sanitized() const;
    bool operator==(const BicycleTuning&) const = default;
};

}  // namespace ts
