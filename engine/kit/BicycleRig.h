#pragma once
// The Box2D bodies of one bicycle with its rider, in the track's plane (x along the route, y up,
// the bicycle facing +x): a frame carrying the rider and his head, and two wheels on wheel joints
// with sprung suspension and motors. Made from a tuning; its bodies go with it.
#include <box2d/box2d.h>

#include <array>

#include "engine/core/Assert.h"
#include "engine/kit/BicycleTuning.h"
#include "engine/physics/ShapeOwner.h"

namespace ts {

class BicycleRig {
  public:
    /// Parts, as ShapeOwner::part of their shapes.
    enum Part { kFrame = 1, kRearWheel = 2, kFrontWheel = 3, kHead = 4 };

    /// Builds the bodies standing at rest with the ground line's midpoint at `origin`, turned
    /// by `angle` radians. Contacts of every part report as `owner`.
    BicycleRig(b2World& world, const BicycleTuning& tuning, const ShapeOwner& owner, b2Vec2 origin,
               float angle);
    ~BicycleRig();
    BicycleRig(const BicycleRig&) = delete;
    BicycleRig& operator=(const BicycleRig&) = delete;

    /// Puts the whole bicycle at rest at `origin`, turned by `angle` radians.
    void placeAt(b2Vec2 origin, float angle);
    /// Rear wheel motor towards `wheelSpeed` rad/s with at most `rearTorque` N·m, and the front
    /// one likewise; a torque of 0 lets the wheel run free.
    void driveWheels(float wheelSpeed, float rearTorque, float frontSpeed, float frontTorque);
    /// Turns the frame with `torque` N·m (positive: nose up).
    void turnFrame(float torque);

    b2Body& frame() const {
        TS_ASSERT(frame_);
        return *frame_;
    }
    b2Body& wheel(bool front) const {
        b2Body* w = front ? front_ : rear_;
        TS_ASSERT(w);
        return *w;
    }
    /// Whether a wheel touches a solid shape that is not part of a vehicle.
    bool wheelDown(bool front) const;
    /// Whether the rider's head touches a solid shape that is not part of a vehicle.
    bool headDown() const;
    /// Metres per second the tyre slides over the ground (0 while it rolls cleanly).
    float slip(bool front) const;
    /// Centre of a wheel in the frame's own axes, metres.
    b2Vec2 wheelCentre(bool front) const {
        return frame_->GetLocalPoint(wheel(front).GetPosition());
    }
    /// The wheel's turn relative to the frame, radians (growing while it rolls backwards).
    float wheelTurn(bool front) const { return wheel(front).GetAngle() - frame_->GetAngle(); }
    float wheelRadius() const { return radius_; }
    /// Frame angle, radians nose up, at which the frame and rider stand balanced over the rear
    /// hub: a wheelie's balance point.
    float balancePitch() const;

  private:
    b2Body* makeWheel(b2Vec2 centre, const ShapeOwner& owner);
    b2WheelJoint* mount(b2Body* wheel, float sprungMass, const BicycleTuning& t);
    static bool touchesGround(const b2Body& body, const b2Fixture* only);

    b2World& world_;
    std::array<ShapeOwner, 4> owners_;
    float radius_;
    float halfBase_;
    b2Body* frame_ = nullptr;
    b2Body* rear_ = nullptr;
    b2Body* front_ = nullptr;
    b2Fixture* head_ = nullptr;
    b2WheelJoint* rearJoint_ = nullptr;
    b2WheelJoint* frontJoint_ = nullptr;
};

}  // namespace ts
