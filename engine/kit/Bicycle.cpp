#include "engine/kit/Bicycle.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/core/Angles.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/BicycleRig.h"
#include "engine/physics/PhysicsWorld.h"

namespace ts {
namespace {

// Newton-metres holding a wheel back when nobody pedals or brakes.
constexpr float kRollingTorque = 1.5f;
// Share of the brake torque on the rear wheel; the rest is on the front.
constexpr float kRearBrakeShare = 0.6f;
// Falling this far below where both wheels last stood counts as a crash: the rider went into a
// gap (the deepest drop a level rides down is well short of it).
constexpr float kLostDepth = 9;
// A put-back stands on ground this level (height difference between the wheels, metres) ...
constexpr float kLevelRise = 0.04f;
// ... searched this far back from where it aims (then as far forward), in steps of this.
constexpr float kLevelSearch = 30;
constexpr float kLevelStep = 0.25f;
// Seconds a rider must ride on after a stunt before it counts, and of flight that are big air.
constexpr float kCleanSeconds = 0.5f;
constexpr float kBigAirSeconds = 1.1f;
// Standing still, for the brake's call: slower than this, m/s.
constexpr float kStandstill = 0.4f;
constexpr float kMaxLeanDegrees = 40;
// Per second, the share of the way to the lean the turn asks for.
constexpr float kRollRate = 5;
// Share of the top speed over which the pedals' push fades out.
constexpr float kPedalFadeShare = 0.45f;
// Newtons of air drag per (m/s)^2.
constexpr float kDrag = 0.3f;
// Metres per second from which leaning has its full effect on the ground.
constexpr float kFullLeanSpeed = 5;
// Radians below a wheelie's balance point from which leaning back fades out (to nothing at the
// balance point), and past it to which the pedals still push (fading over the same span).
constexpr float kBalanceFade = 0.3f;
constexpr float kPedalPastBalance = 0.f;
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
    const float rolling = topSpeed * hub->verticalInput();
    return reversed ? -rolling : rolling;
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
    lastGroundY_ = p.y;
    // A marker a little inside the ground still means standing on it.
    if (auto hit = world.groundBelow(p.x, p.y + 2, 60)) {
        lastGroundY_ = hit->point.y;
        if (hit->point.y > p.y - 0.3f) {
            p.y = std::max(p.y, hit->point.y);
            angle = std::atan2(-hit->normal.x, hit->normal.y);
        }
    }
    p.y += 0.02f;
    rig_->placeAt(p, angle);
    stunts_.reset();
    pending_.reset();
    brakeHeld_ = 0;
    // Code moving the bicycle starts a ride there: the checkpoints of the last one are gone.
    restartAt_ = p.x;
    haveRestart_ = true;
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
    if (!rig_ || routeVersion_ != world.routeVersion() || retuned_) {
        retuned_ = false;
        build(world, here);
    } else if (!near(here, lastWritten_))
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
    const float along = rig_->frame().GetLinearVelocity().x;
    if (v > 0) {
        const float top = std::isfinite(topSpeed) ? std::clamp(topSpeed, 0.f, 60.f) : 8.f;
        // Rolling forwards (+x) turns a wheel clockwise, a negative angle.
        const float wheelSpeed = reversed ? built_.reverseSpeed / r : -top / r;
        // The legs give less the faster the wheel turns and nothing past the top speed, so a
        // slope or a good landing carries the bicycle beyond it instead of the pedals braking.
        const float pace = reversed ? 0.f : std::max(0.f, along);
        float fade = std::clamp((top - pace) / (kPedalFadeShare * top + 1e-3f), 0.f, 1.f);
        // Standing up on the pedals past a wheelie's balance point would loop the bicycle over
        // backwards: the rider's push gives out as the front rises past it.
        if (rearDown_ && !frontDown_)
            fade *=
                std::clamp((rig_->balancePitch() + kPedalPastBalance - rig_->frame().GetAngle()) /
                               kBalanceFade,
                           0.f, 1.f);
        rig_->driveWheels(wheelSpeed, built_.pedalTorque * v * fade, 0, kRollingTorque);
    } else if (v < 0) {
        const float t = built_.brakeTorque * -v;
        rig_->driveWheels(0, t * kRearBrakeShare, 0, t * (1 - kRearBrakeShare));
    } else {
        rig_->driveWheels(0, kRollingTorque, 0, kRollingTorque);
    }
    // Air holds the rider back with the square of his speed.
    rig_->frame().ApplyForceToCenter({-kDrag * along * std::abs(along), 0}, false);
    // Leaning forward (+) puts the nose down.
    rig_->turnFrame(-h * built_.leanTorque * leanShare(along, h));
}

float Bicycle::leanShare(float along, float lean) const {
    if (!rearDown_ && !frontDown_) return built_.airControl;
    // Shifting his weight moves a rider standing still little; rolling, the bicycle answers it.
    const float pace = std::min(1.f, std::abs(along) / kFullLeanSpeed);
    float share = built_.standstillLean + (1 - built_.standstillLean) * pace;
    // On the rear wheel alone he cannot shift his weight back beyond its hub: leaning back
    // fades out as a wheelie nears its balance point, leaning forward always brings it down.
    if (rearDown_ && !frontDown_ && lean < 0) {
        const float up = rig_->frame().GetAngle();
        share *= std::clamp((rig_->balancePitch() - up) / kBalanceFade, 0.f, 1.f);
    }
    return share;
}

void Bicycle::afterStep(PhysicsWorld& world, float dt) {
    if (!rig_) return;
    rearDown_ = rig_->wheelDown(false);
    frontDown_ = rig_->wheelDown(true);
    bool crashNow = false, landed = false, stuntNow = false, skid = false, putBackNow = false;

    if (!crashed) {
        const bool lost = rig_->frame().GetPosition().y < lastGroundY_ - kLostDepth;
        if (rig_->headDown() || lost) {
            crashed = crashNow = true;
            ++crashes;
            crashTimer_ = 0;
            stunts_.reset();
            pending_.reset();
        }
    }
    if (crashed) {
        crashTimer_ += dt;
        if (crashTimer_ >= built_.crashSeconds) {
            putBack(world);
            putBackNow = true;
        }
    } else {
        const auto res = stunts_.update({rearDown_, frontDown_, rig_->frame().GetAngle(), dt});
        landed = res.landed;
        if (landed) landingSpeed = fallSpeed_;
        if (res.flips > 0) {
            const char* kind = res.backwards ? "Backflip" : "Frontflip";
            pending_ = Pending{res.flips > 1 ? fmt::format("{}x {}", res.flips, kind) : kind,
                               res.flips, false, 0};
        } else if (res.landed && res.airSeconds >= kBigAirSeconds) {
            pending_ = Pending{"Big air", 0, false, 0};
        }
        if (res.wheelie) pending_ = Pending{"Wheelie", 0, true, 0};
        if (pending_ && (pending_->clean += dt) >= kCleanSeconds) {
            flips += pending_->flips;
            wheelies += pending_->wheelie;
            stunt = pending_->name;
            stuntFlips = pending_->flips;
            pending_.reset();
            stuntNow = true;
        }
        if (!rearDown_ && !frontDown_)
            fallSpeed_ = std::max(0.f, -rig_->frame().GetLinearVelocity().y);
        for (int i = 0; i < 2; ++i) {
            const bool front = i == 1;
            const float slip = wheelDown(front) ? rig_->slip(front) : 0.f;
            if (!skidding_[i] && slip > built_.skidSlip)
                skidding_[i] = skid = true;
            else if (slip < built_.skidSlip / 4)
                skidding_[i] = false;
        }
        if (rearDown_ && frontDown_) lastGroundY_ = rig_->frame().GetPosition().y;
        const ControlHub* hub = controls.get();
        const bool braking = hub && hub->isActiveAndEnabled() && hub->verticalInput() < -0.5f;
        brakeHeld_ = braking && std::abs(currentSpeed()) < kStandstill ? brakeHeld_ + dt : 0;
        if (brakeHeld_ >= kCallSeconds) {
            putBack(world);
            putBackNow = true;
        }
    }
    writePose(world, dt);
    // Last: what the events run may take the bicycle out of the world.
    if (crashNow) onCrash.invoke();
    if (landed) onLanding.invoke();
    if (skid) onSkid.invoke();
    if (stuntNow) onStunt.invoke();
    if (putBackNow) onPutBack.invoke();
}

void Bicycle::retune(float top, const BicycleTuning& t) {
    topSpeed = top;
    tuning = t;
    retuned_ = true;
}

void Bicycle::reachCheckpoint(Vec3 where) {
    if (!rig_) return;
    const float d = PhysicsWorld::of(engine()).toPlane(where).x;
    if (!haveRestart_ || d > restartAt_) restartAt_ = d;
    haveRestart_ = true;
}

b2Vec2 Bicycle::levelGroundNear(PhysicsWorld& world, float aim) const {
    const float half = built_.wheelBase / 2 + built_.wheelRadius;
    const auto groundAt = [&world](float d) { return world.groundBelow(d, 500, 1000); };
    const auto levelAt = [&](float d) -> std::optional<b2Vec2> {
        const auto rear = groundAt(d - half), mid = groundAt(d), front = groundAt(d + half);
        if (!rear || !mid || !front) return std::nullopt;
        const float lo = std::min({rear->point.y, mid->point.y, front->point.y});
        const float hi = std::max({rear->point.y, mid->point.y, front->point.y});
        if (hi - lo > kLevelRise) return std::nullopt;
        return b2Vec2(d, hi);
    };
    // Behind first: the run-up to what comes next is there.
    for (float back = 0; back <= kLevelSearch; back += kLevelStep)
        if (auto p = levelAt(aim - back)) return *p;
    for (float ahead = kLevelStep; ahead <= kLevelSearch; ahead += kLevelStep)
        if (auto p = levelAt(aim + ahead)) return *p;
    const auto hit = groundAt(aim);
    return {aim, hit ? hit->point.y : lastGroundY_};
}

void Bicycle::putBack(PhysicsWorld& world) {
    const float aim = haveRestart_ ? restartAt_ : rig_->frame().GetPosition().x;
    const b2Vec2 at = levelGroundNear(world, aim);
    rig_->placeAt(at + b2Vec2(0, 0.02f), 0);
    lastGroundY_ = at.y;
    crashed = false;
    crashTimer_ = 0;
    brakeHeld_ = 0;
    stunts_.reset();
    pending_.reset();
}

void Bicycle::writePose(PhysicsWorld& world, float dt) {
    const b2Body& f = rig_->frame();
    const b2Vec2 p = f.GetPosition();
    distance = p.x;
    speed = f.GetLinearVelocity().x;
    const TrackPath& route = world.route();
    // Leaning into a curve as much as the speed through it asks for.
    const float v = f.GetLinearVelocity().x;
    float target = -std::atan2(v * v * route.curvature(p.x), PhysicsWorld::kGravity) * kRadToDeg;
    target = std::clamp(target, -kMaxLeanDegrees, kMaxLeanDegrees);
    roll_ += (target - roll_) * std::min(1.f, dt * kRollRate);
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
const ts::Registration<ts::Bicycle> bicycleRegistration{
    "Bicycle", [](ts::TypeBuilder<ts::Bicycle>& t) {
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
            .field("onPutBack", &B::onPutBack)
            .field("distance", &B::distance)
            .field("speed", &B::speed)
            .field("crashes", &B::crashes)
            .field("wheelies", &B::wheelies)
            .field("flips", &B::flips)
            .field("crashed", &B::crashed)
            .field("stunt", &B::stunt)
            .field("stuntFlips", &B::stuntFlips)
            .field("landingSpeed", &B::landingSpeed);
    }};
}  // namespace
