#include "engine/kit/Bicycle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/BicycleRig.h"
#include "engine/physics/PhysicsWorld.h"

namespace ts {
namespace {

constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;
constexpr float kGravity = 9.81f;
// Newton-metres holding a wheel back when nobody pedals or brakes.
constexpr float kRollingTorque = 1.5f;
// Share of the brake torque on the rear wheel; the rest is on the front.
constexpr float kRearBrakeShare = 0.6f;
// A crashed rider is put back at a point of his ride at least this long before the crash.
constexpr double kPutBackSeconds = 1.0;
constexpr float kSafePointSeconds = 0.25f;
constexpr std::size_t kSafePoints = 24;
// Falling this far below the last safe point counts as a crash.
constexpr float kLostDepth = 60;
constexpr float kMaxLeanDegrees = 40;
// Per second, the share of the way to the lean the turn asks for.
constexpr float kLeanRate = 5;
// A move of the object by code smaller than this is rounding.
constexpr float kMoveEpsilon = 1e-3f;

bool near(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return std::abs(d.x) <= kMoveEpsilon && std::abs(d.y) <= kMoveEpsilon &&
           std::abs(d.z) <= kMoveEpsilon;
}

}  // namespace

Bicycle::Bicycle() = default;
Bicycle::~Bicycle() = default;

void Bicycle::onStart() {
    if (controls) return;
    if (SceneObject* hub = engine().find(ControlHub::kObjectName))
        controls = hub->get<ControlHub>();
}

void Bicycle::onActivate() {
    PhysicsWorld::of(engine()).add(*this);
}

void Bicycle::onDeactivate() {
    PhysicsWorld::of(engine()).remove(*this);
}

float Bicycle::currentSpeed() const {
    if (rig_) return rig_->frame().GetLinearVelocity().x;
    const ControlHub* hub = controls.get();
    if (!hub || !std::isfinite(topSpeed)) return 0;
    const float speed = topSpeed * hub->verticalInput();
    return reversed ? -speed : speed;
}

b2Vec2 Bicycle::planePosition() const {
    return rig_ ? rig_->frame().GetPosition() : b2Vec2(0, 0);
}

b2Vec2 Bicycle::planeVelocity() const {
    return rig_ ? rig_->frame().GetLinearVelocity() : b2Vec2(0, 0);
}

float Bicycle::pitch() const {
    return rig_ ? rig_->frame().GetAngle() : 0.f;
}

float Bicycle::pitchRate() const {
    return rig_ ? rig_->frame().GetAngularVelocity() : 0.f;
}

void Bicycle::dropBodies(PhysicsWorld&) {
    rig_.reset();
    rearDown_ = frontDown_ = false;
}

void Bicycle::build(PhysicsWorld& world, Vec3 at) {
    built_ = tuning.sanitized();
    owner_ = {};
    owner_.object = &object();
    owner_.via = this;
    routeVersion_ = world.routeVersion();
    rig_ = std::make_unique<BicycleRig>(world.box2d(), built_, owner_, world.toPlane(at), 0.f);
    stunts_ = StuntCounter(built_.wheelieSeconds, built_.landingAirSeconds);
    crashed = false;
    safe_.clear();
    placeAt(world, at);
    if (!looksRead_) {
        looksRead_ = true;
        if (frontWheel) frontBase_ = frontWheel->transform().localRotation();
        if (rearWheel) rearBase_ = rearWheel->transform().localRotation();
    }
}

void Bicycle::placeAt(PhysicsWorld& world, Vec3 at) {
    b2Vec2 p = world.toPlane(at);
    float angle = 0;
    // A marker a little inside the ground still means standing on it.
    if (auto hit = world.groundBelow(p.x, p.y + 2, 60)) {
        if (hit->point.y > p.y - 0.3f) {
            p.y = std::max(p.y, hit->point.y);
            angle = std::atan2(-hit->normal.x, hit->normal.y);
        }
    }
    p.y += 0.02f;
    rig_->placeAt(p, angle);
    stunts_.reset();
    safe_.clear();
    safe_.push_back({p, angle, time_});
    sinceSafe_ = 0;
    lastWritten_ = at;
}

void Bicycle::rollWithoutTrack(float dt) {
    speed = currentSpeed();
    if (speed == 0) return;
    distance += speed * dt;
    Transform& t = transform();
    t.setPosition(t.position() + t.forward() * (speed * dt));
}

void Bicycle::beforeStep(PhysicsWorld& world, float dt) {
    if (!world.hasTrack()) {
        rig_.reset();
        rollWithoutTrack(dt);
        return;
    }
    const Vec3 here = transform().position();
    // Nowhere to put it (code moved it to a position that is not a number): it stays as it was.
    if (!std::isfinite(here.x + here.y + here.z)) return;
    if (!rig_ || routeVersion_ != world.routeVersion())
        build(world, here);
    else if (!near(here, lastWritten_))
        placeAt(world, here);
    applyControls();
}

void Bicycle::applyControls() {
    float v = 0, h = 0;
    // Controls that are switched off steer nothing: a scene holds the rider still until play
    // begins by keeping its hub inactive.
    if (ControlHub* hub = controls.get(); hub && hub->isActiveAndEnabled() && !crashed) {
        v = hub->verticalInput();
        h = hub->horizontalInput();
    }
    const float r = rig_->wheelRadius();
    if (v > 0) {
        const float top = std::isfinite(topSpeed) ? std::clamp(topSpeed, 0.f, 60.f) : 8.f;
        // Rolling forwards (+x) turns a wheel clockwise, a negative angle.
        const float speed = reversed ? built_.reverseSpeed / r : -top / r;
        rig_->driveWheels(speed, built_.pedalTorque * v, 0, kRollingTorque);
    } else if (v < 0) {
        const float t = built_.brakeTorque * -v;
        rig_->driveWheels(0, t * kRearBrakeShare, 0, t * (1 - kRearBrakeShare));
    } else {
        rig_->driveWheels(0, kRollingTorque, 0, kRollingTorque);
    }
    const bool air = !rearDown_ && !frontDown_;
    // Leaning forward (+) puts the nose down.
    rig_->turnFrame(-h * built_.leanTorque * (air ? built_.airControl : 1.f));
}

void Bicycle::afterStep(PhysicsWorld& world, float dt) {
    if (!rig_) return;
    time_ += dt;
    rearDown_ = rig_->wheelDown(false);
    frontDown_ = rig_->wheelDown(true);
    bool crashNow = false, landed = false, stunt = false, skid = false;

    if (!crashed) {
        const bool lost =
            !safe_.empty() && rig_->frame().GetPosition().y < safe_.back().origin.y - kLostDepth;
        if (rig_->headDown() || lost) {
            crashed = crashNow = true;
            ++crashes;
            crashTimer_ = 0;
            stunts_.reset();
        }
    }
    if (crashed) {
        crashTimer_ += dt;
        if (crashTimer_ >= built_.crashSeconds) putBack();
    } else {
        const auto res = stunts_.update({rearDown_, frontDown_, rig_->frame().GetAngle(), dt});
        landed = res.landed;
        if (res.flips > 0) {
            flips += res.flips;
            stunt = true;
        }
        if (res.wheelie) {
            ++wheelies;
            stunt = true;
        }
        for (int i = 0; i < 2; ++i) {
            const bool front = i == 1;
            const float slip = wheelDown(front) ? rig_->slip(front) : 0.f;
            if (!skidding_[i] && slip > built_.skidSlip)
                skidding_[i] = skid = true;
            else if (slip < built_.skidSlip / 4)
                skidding_[i] = false;
        }
        sinceSafe_ += dt;
        if (rearDown_ && frontDown_ && sinceSafe_ >= kSafePointSeconds) {
            sinceSafe_ = 0;
            safe_.push_back({rig_->frame().GetPosition(), rig_->frame().GetAngle(), time_});
            if (safe_.size() > kSafePoints) safe_.pop_front();
        }
    }
    writePose(world, dt);
    // Last: what the events run may take the bicycle out of the world.
    if (crashNow) onCrash.invoke();
    if (landed) onLanding.invoke();
    if (skid) onSkid.invoke();
    if (stunt) onStunt.invoke();
}

void Bicycle::putBack() {
    const double crashTime = time_ - crashTimer_;
    std::size_t pick = 0;
    for (std::size_t i = safe_.size(); i-- > 0;)
        if (safe_[i].time <= crashTime - kPutBackSeconds) {
            pick = i;
            break;
        }
    SafePoint sp = safe_.empty() ? SafePoint{rig_->frame().GetPosition(), 0, time_} : safe_[pick];
    // A second crash soon after goes back further still.
    if (!safe_.empty())
        safe_.erase(safe_.begin() + static_cast<std::ptrdiff_t>(pick) + 1, safe_.end());
    rig_->placeAt(sp.origin + b2Vec2(0, 0.02f), sp.angle);
    crashed = false;
    crashTimer_ = 0;
    stunts_.reset();
}

void Bicycle::writePose(PhysicsWorld& world, float dt) {
    const b2Body& f = rig_->frame();
    const b2Vec2 p = f.GetPosition();
    distance = p.x;
    speed = f.GetLinearVelocity().x;
    const TrackPath& route = world.route();
    // Leaning into a curve as much as the speed through it asks for.
    const float v = f.GetLinearVelocity().x;
    float target = -std::atan2(v * v * route.curvature(p.x), kGravity) * kRadToDeg;
    target = std::clamp(target, -kMaxLeanDegrees, kMaxLeanDegrees);
    roll_ += (target - roll_) * std::min(1.f, dt * kLeanRate);
    Transform& t = transform();
    t.setPosition(world.toWorld(p));
    t.setRotation(Quat::angleAxis(route.headingDegrees(p.x), {0, 1, 0}) *
                  Quat::angleAxis(-f.GetAngle() * kRadToDeg, {1, 0, 0}) *
                  Quat::angleAxis(roll_, {0, 0, 1}));
    lastWritten_ = t.position();
    moveLook(frontWheel, true, frontBase_);
    moveLook(rearWheel, false, rearBase_);
}

void Bicycle::moveLook(const Ref<SceneObject>& look, bool front, Quat base) {
    SceneObject* o = look.get();
    if (!o) return;
    const b2Vec2 c = rig_->wheelCentre(front);
    o->transform().setLocalPosition({0, c.y, c.x});
    // The wheel turns about the bicycle's right axis; rolling forwards is a positive turn there.
    o->transform().setLocalRotation(
        Quat::angleAxis(-rig_->wheelTurn(front) * kRadToDeg, {1, 0, 0}) * base);
}

}  // namespace ts

namespace {
const ts::Registration<ts::Bicycle> reg{"Bicycle", [](ts::TypeBuilder<ts::Bicycle>& t) {
                                            using B = ts::Bicycle;
                                            t.field("reversed", &B::reversed)
                                                .field("topSpeed", &B::topSpeed)
                                                .field("controls", &B::controls)
                                                .field("tuning", &B::tuning)
                                                .field("frontWheel", &B::frontWheel)
                                                .field("rearWheel", &B::rearWheel)
                                                .field("onCrash", &B::onCrash)
                                                .field("onLanding", &B::onLanding)
                                                .field("onSkid", &B::onSkid)
                                                .field("onStunt", &B::onStunt)
                                                .field("distance", &B::distance)
                                                .field("speed", &B::speed)
                                                .field("crashes", &B::crashes)
                                                .field("wheelies", &B::wheelies)
                                                .field("flips", &B::flips)
                                                .field("crashed", &B::crashed);
                                        }};
}  // namespace
