#include "engine/kit/RidingBot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/Bicycle.h"
#include "engine/kit/ControlHub.h"
#include "engine/physics/PhysicsWorld.h"

namespace ts {
namespace {

constexpr float kGrid = 0.25f;
// Rays start this high and reach this far down: the bot sees the top of whatever lies there.
constexpr float kRayTop = 500;
constexpr float kRayDepth = 1000;
// Frame angle control: lean per radian off the target and per radian per second of turning.
constexpr float kGroundGain = 2.5f, kGroundDamping = 0.35f;
constexpr float kAirGain = 3.0f, kAirDamping = 0.6f;
// Landing a little on the rear wheel is the forgiving way down.
constexpr float kLandingNoseUp = 0.08f;
// A drop this deep ahead is a lip to leave at an even pace.
constexpr float kLipDepth = 0.8f;
constexpr float kLipPedal = 0.4f;
// Slower than this, a lip is taken under full power (it may be up a ramp).
constexpr float kLipSpeed = 6;

}  // namespace

ControlHub* RidingBot::hub() {
    Bicycle* b = bicycle.get();
    if (!b) return nullptr;
    if (ControlHub* h = b->controls.get()) return h;
    SceneObject* o = engine().find(ControlHub::kObjectName);
    return o ? o->get<ControlHub>() : nullptr;
}

RidingBot::Ground RidingBot::groundAt(PhysicsWorld& world, float distance) {
    const int cell = static_cast<int>(std::floor(distance / kGrid));
    if (auto it = seen_.find(cell); it != seen_.end()) return it->second;
    Ground g{0, 0, false};
    if (auto hit = world.groundBelow(static_cast<float>(cell) * kGrid, kRayTop, kRayDepth)) {
        g.height = hit->point.y;
        g.slope = std::atan2(-hit->normal.x, hit->normal.y);
        g.found = true;
    }
    return seen_[cell] = g;
}

float RidingBot::landingSlope(PhysicsWorld& world, b2Vec2 from, b2Vec2 v) {
    constexpr float kDt = 0.05f;
    for (int i = 1; i <= 80; ++i) {
        const float t = static_cast<float>(i) * kDt;
        const float x = from.x + v.x * t;
        const float y = from.y + v.y * t - PhysicsWorld::kGravity * t * t / 2;
        const Ground g = groundAt(world, x);
        if (g.found && y <= g.height + 0.05f) return g.slope;
    }
    return 0;
}

void RidingBot::onPhysicsStep() {
    if (!bicycle) {
        SceneObject* o = engine().find(Bicycle::kBodyName);
        bicycle = o ? o->get<Bicycle>() : nullptr;
    }
    Bicycle* b = bicycle.get();
    ControlHub* h = hub();
    if (!b || !h || !b->riding()) return;
    if (b->crashed) {
        h->vertical = 0;
        h->horizontal = 0;
        return;
    }
    PhysicsWorld& world = PhysicsWorld::of(engine());
    if (world.routeVersion() != routeVersion_) {
        seen_.clear();
        routeVersion_ = world.routeVersion();
    }
    const b2Vec2 p = b->planePosition();
    const b2Vec2 v = b->planeVelocity();
    const float angle = b->pitch();
    const float turning = b->pitchRate();
    const float ride = std::clamp(std::isfinite(pedal) ? pedal : 1.f, 0.f, 1.f);
    float vertical = ride, lean = 0;
    if (b->wheelDown(false) || b->wheelDown(true)) {
        const Ground rear = groundAt(world, p.x - 0.5f);
        const Ground front = groundAt(world, p.x + 0.5f);
        const float target =
            rear.found && front.found ? std::atan2(front.height - rear.height, 1.f) : 0;
        // Wrapped, so a bicycle that has turned over is brought back the short way.
        const float off = std::remainder(angle - target, 2 * b2_pi);
        lean = kGroundGain * off + kGroundDamping * turning;
        // Leaving a lip under full power would lift the front: ease off before it.
        const float lookAhead = std::max(1.5f, 0.4f * v.x);
        const Ground here = groundAt(world, p.x);
        for (float d = 1; v.x > kLipSpeed && d <= lookAhead; d += 0.5f) {
            const Ground g = groundAt(world, p.x + d);
            if (here.found && (!g.found || g.height < here.height - kLipDepth)) {
                vertical = ride * kLipPedal;
                break;
            }
        }
    } else {
        const float target = landingSlope(world, p, v) + kLandingNoseUp;
        const float off = std::remainder(angle - target, 2 * b2_pi);
        lean = kAirGain * off + kAirDamping * turning;
        // A wheel spun up in the air turns the frame the other way.
        vertical = 0;
    }
    h->vertical = vertical;
    h->horizontal = std::clamp(lean, -1.f, 1.f);
}

void RidingBot::onDeactivate() {
    if (ControlHub* h = hub()) {
        h->vertical = 0;
        h->horizontal = 0;
    }
}

}  // namespace ts

namespace {
const ts::Registration<ts::RidingBot> ridingBotRegistration{
    "RidingBot", [](ts::TypeBuilder<ts::RidingBot>& t) {
        t.field("bicycle", &ts::RidingBot::bicycle).field("pedal", &ts::RidingBot::pedal);
    }};
}  // namespace
