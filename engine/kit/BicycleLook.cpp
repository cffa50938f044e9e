#include "engine/kit/BicycleLook.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Angles.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/PhysicsWorld.h"

namespace ts {
namespace {

constexpr float kTyre = 0.68f;
constexpr float kRestHubY = -0.26f;
constexpr float kRestHubZ = 0.525f;
constexpr float kCrankArm = 0.17f;
constexpr float kPedalSide = 0.13f;
// The crank turns once for this many turns of the rear wheel: a gear a rider spins at an easy
// cadence without the legs blurring at top speed.
constexpr float kGear = 2.6f;
const Color kTyreColor{0.11f, 0.11f, 0.12f, 1};
const Color kSteel{0.72f, 0.74f, 0.78f, 1};
const Color kDark{0.2f, 0.2f, 0.22f, 1};
const Color kShadow{0, 0, 0, 0.32f};
const Vec3 kShadowSize{0.75f, 0.01f, 1.9f};
// Height of the look's object above the ground line it stands on.
constexpr float kStandHeight = 0.6f;
// The shadow fades out and shrinks to kShadowLeast of its size by this height above the ground
// (metres); a bicycle flying higher casts none that reads.
constexpr float kShadowFadeHeight = 6;
constexpr float kShadowLeast = 0.45f;
// How far below the bicycle the ground is looked for (a gap deeper than this shows no shadow).
constexpr float kShadowReach = 40;

}  // namespace

// Points of the frame in the look's axes as (z, y) pairs: the bicycle is flat across x.
struct BicycleLook::Geometry {
    float bbZ, bbY;
    float seatZ, seatY;
    float headTopZ, headTopY, headLowZ, headLowY;
    float saddleZ, saddleY;
    float barZ, barY, barWidth;
    float tube;
    float tyreWidth;
    int spokePairs;
    float rim;  // diameter of the rim ring; deep rims are smaller
    float stoop;
    bool dropBar, fenders, crossbar, stepThrough, suspension, whitewall;
};

const BicycleLook::Geometry& BicycleLook::geometry(Style style) {
    static const Geometry road{-0.04f, -0.2f, -0.2f, 0.22f, 0.4f,  0.2f,   0.45f,  0.04f,
                               -0.24f, 0.3f,  0.36f, 0.28f, 0.42f, 0.035f, 0.028f, 8,
                               0.52f,  48,    true,  false, false, false,  false,  false};
    static const Geometry mountain{-0.04f, -0.17f, -0.17f, 0.14f, 0.38f, 0.17f,  0.44f, -0.01f,
                                   -0.21f, 0.26f,  0.34f,  0.3f,  0.68f, 0.055f, 0.07f, 6,
                                   0.56f,  34,     false,  false, false, false,  true,  false};
    static const Geometry bmx{0.0f,   -0.2f, -0.14f, 0.06f, 0.38f, 0.14f, 0.43f, 0.0f,
                              -0.18f, 0.14f, 0.3f,   0.44f, 0.6f,  0.05f, 0.06f, 3,
                              0.56f,  22,    false,  false, true,  false, false, false};
    static const Geometry cruiser{-0.06f, -0.2f, -0.24f, 0.18f, 0.38f, 0.2f,   0.42f,  0.05f,
                                  -0.27f, 0.26f, 0.22f,  0.38f, 0.62f, 0.045f, 0.055f, 12,
                                  0.58f,  12,    false,  true,  false, true,   false,  true};
    switch (style) {
        case Style::mountain:
            return mountain;
        case Style::bmx:
            return bmx;
        case Style::cruiser:
            return cruiser;
        case Style::road:
            break;
    }
    return road;
}

Vec3 BicycleLook::world(Vec3 local) const {
    const Transform& t = transform();
    return t.position() + t.rotation().rotate(local);
}

Vec3 BicycleLook::hub(bool front) const {
    if (SceneObject* w = (front ? frontWheel : rearWheel).get()) return w->transform().position();
    return world({0, kRestHubY, front ? kRestHubZ : -kRestHubZ});
}

float BicycleLook::wheelTurn() const {
    SceneObject* w = rearWheel.get();
    if (!w) return 0;
    // The wheel's own x axis lies in the wheel's plane and turns with it.
    const Quat relative = transform().rotation().conjugate() * w->transform().rotation();
    const Vec3 v = relative.rotate({1, 0, 0});
    return std::atan2(-v.z, v.y);
}

void BicycleLook::onFrame() {
    const float turn = wheelTurn();
    if (haveTurn_) {
        float d = turn - lastTurn_;
        if (d > kPi) d -= 2 * kPi;
        if (d < -kPi) d += 2 * kPi;
        crank_ += d / kGear;
        crank_ = std::fmod(crank_, 2 * kPi);
    }
    lastTurn_ = turn;
    haveTurn_ = true;
}

void BicycleLook::wear(const BicycleLook& other) {
    style = other.style;
    color = other.color;
    accent = other.accent;
}

Vec3 BicycleLook::saddle() const {
    const Geometry& g = geometry(style);
    return world({0, g.saddleY + 0.03f, g.saddleZ});
}

std::array<Vec3, 2> BicycleLook::grips() const {
    const Geometry& g = geometry(style);
    const float w = g.barWidth / 2 - 0.04f;
    // Drop bars are held on the hoods, a little ahead of the bar's middle.
    const float z = g.barZ + (g.dropBar ? 0.07f : style == Style::cruiser ? -0.12f : 0);
    return {world({-w, g.barY, z}), world({w, g.barY, z})};
}

std::array<Vec3, 2> BicycleLook::pedals() const {
    const Geometry& g = geometry(style);
    std::array<Vec3, 2> out;
    for (int side = 0; side < 2; ++side) {
        const float a = crank_ + (side ? kPi : 0);
        out[static_cast<std::size_t>(side)] =
            world({side ? kPedalSide : -kPedalSide, g.bbY - std::cos(a) * kCrankArm,
                   g.bbZ + std::sin(a) * kCrankArm});
    }
    return out;
}

std::optional<ModelPart> BicycleLook::shadow() const {
    ModelPart p;
    p.kind = Shape::Kind::sphere;
    p.size = kShadowSize;
    p.color = kShadow;
    p.underlay = true;
    // A bicycle on show stands on its own floor, right under its wheels.
    const PhysicsWorld* physics = frontWheel ? engine().findState<PhysicsWorld>() : nullptr;
    if (!physics || !physics->hasTrack()) {
        p.position = world({0, 0.01f - kStandHeight, 0});
        p.rotation = transform().rotation();
        return p;
    }
    // A riding one casts it straight down onto the ground below, flat on its slope, fainter and
    // smaller the higher it flies.
    const b2Vec2 at = physics->toPlane(transform().position());
    const auto hit = physics->groundBelow(at.x, at.y, kShadowReach);
    if (!hit) return std::nullopt;
    const float height = world({0, -kStandHeight, 0}).y - hit->point.y;
    const float rise = std::clamp(height / kShadowFadeHeight, 0.f, 1.f);
    if (rise >= 1) return std::nullopt;
    const float slope = std::atan2(-hit->normal.x, hit->normal.y) * kRadToDeg;
    p.rotation = Quat::angleAxis(physics->route().headingDegrees(hit->point.x), {0, 1, 0}) *
                 Quat::angleAxis(-slope, {1, 0, 0});
    p.position = physics->toWorld(hit->point) + p.rotation.rotate({0, 0.01f, 0});
    const float scale = 1 - (1 - kShadowLeast) * rise;
    p.size = {kShadowSize.x * scale, kShadowSize.y, kShadowSize.z * scale};
    p.color.a *= 1 - rise;
    return p;
}

float BicycleLook::riderStoop() const {
    return geometry(style).stoop;
}

void BicycleLook::addParts(std::vector<ModelPart>& out) const {
    const Geometry& g = geometry(style);
    const Quat rot = transform().rotation();
    auto local = [&](float z, float y, float x = 0) { return world({x, y, z}); };
    auto tube = [&](Vec3 a, Vec3 b, float d, Color c) {
        out.push_back(ModelPart::tube(a, b, d, c));
    };
    const std::size_t first = out.size();

    // The shadow first: it lies on the ground, under everything of the bicycle.
    if (const auto shadow = this->shadow()) out.push_back(*shadow);

    // Wheels: tyre, a white wall on the cruiser, rim, spokes and hub, painted as one.
    for (int front = 0; front < 2; ++front) {
        const Vec3 c = hub(front != 0);
        SceneObject* w = (front ? frontWheel : rearWheel).get();
        // A wheel at rest stands with its axle across the bicycle.
        const Quat wheelRot = w ? w->transform().rotation() : rot * Quat::angleAxis(90, {0, 0, 1});
        const std::uint32_t id = static_cast<std::uint32_t>(front) + 1;
        auto ring = [&](float diameter, float width, Color col) {
            ModelPart p;
            p.kind = Shape::Kind::ring;
            p.position = c;
            p.rotation = wheelRot;
            p.size = {diameter, width, diameter};
            p.color = col;
            p.cluster = id;
            out.push_back(p);
        };
        ring(kTyre, g.tyreWidth, kTyreColor);
        if (g.whitewall) ring(kTyre - 0.07f, g.tyreWidth * 1.1f, {0.93f, 0.92f, 0.88f, 1});
        ring(g.rim, g.tyreWidth * 0.8f, g.spokePairs <= 3 ? color : kSteel);
        for (int i = 0; i < g.spokePairs; ++i) {
            ModelPart p;
            p.position = c;
            p.rotation =
                wheelRot * Quat::angleAxis(180.f * float(i) / float(g.spokePairs), {0, 1, 0});
            // Few spokes are cast blades; many are wire.
            const bool blade = g.spokePairs <= 3;
            p.size = {blade ? 0.07f : 0.008f, blade ? 0.02f : 0.01f, g.rim * 0.92f};
            p.color = blade ? color : kSteel;
            p.cluster = id;
            out.push_back(p);
        }
        ModelPart h;
        h.kind = Shape::Kind::cylinder;
        h.position = c;
        h.rotation = wheelRot;
        h.size = {0.07f, 0.1f, 0.07f};
        h.color = kDark;
        h.cluster = id;
        out.push_back(h);
    }

    const Vec3 bb = local(g.bbZ, g.bbY);
    const Vec3 seat = local(g.seatZ, g.seatY);
    const Vec3 headTop = local(g.headTopZ, g.headTopY);
    const Vec3 headLow = local(g.headLowZ, g.headLowY);
    const Vec3 rear = hub(false), front = hub(true);
    const Vec3 side = rot.rotate({1, 0, 0});
    const float stay = 0.06f;

    // Main triangle.
    if (g.stepThrough) {
        // A low swooping down tube in two bends, doubled, instead of a top tube.
        const Vec3 bend = local((g.bbZ + g.headLowZ) / 2, g.bbY + 0.02f);
        for (float s : {-0.025f, 0.025f}) {
            tube(headLow + side * s, bend + side * s, g.tube * 0.8f, color);
            tube(bend + side * s, bb + side * s, g.tube * 0.8f, color);
        }
        tube(local(g.seatZ * 0.6f, g.seatY * 0.3f), local(g.headLowZ - 0.05f, g.headLowY),
             g.tube * 0.7f, color);
    } else {
        tube(seat, headTop, g.tube, color);
        tube(bb, headLow, g.tube * 1.15f, color);
    }
    tube(bb, seat, g.tube, color);
    tube(headLow, headTop, g.tube * 1.3f, shade(color, 0.85f));
    if (g.crossbar)
        tube(local(g.seatZ + 0.08f, g.seatY - 0.02f), local(g.headLowZ - 0.06f, g.bbY + 0.05f),
             g.tube * 0.7f, color);
    // Stays, one each side of the rear wheel.
    for (float s : {-stay, stay}) {
        tube(bb + side * (s * 0.6f), rear + side * s, g.tube * 0.6f, color);
        tube(seat + side * (s * 0.4f), rear + side * s, g.tube * 0.5f, color);
    }
    // Fork: legs from the crown to either end of the front axle.
    for (float s : {-stay, stay}) {
        tube(headLow + side * (s * 0.7f), front + side * s,
             g.suspension ? g.tube * 0.8f : g.tube * 0.55f, g.suspension ? kSteel : color);
        if (g.suspension) {
            const Vec3 mid = headLow + (front - headLow) * 0.45f + side * (s * 0.85f);
            tube(headLow + side * (s * 0.7f), mid, g.tube * 1.05f, kDark);
        }
    }
    // Saddle on its post.
    const Vec3 top = local(g.saddleZ, g.saddleY);
    tube(seat, top, 0.025f, kSteel);
    {
        ModelPart p;
        p.position = top + rot.rotate({0, 0.02f, 0.03f});
        p.rotation = rot;
        const bool wide = style == Style::cruiser;
        p.size = {wide ? 0.2f : 0.12f, 0.05f, wide ? 0.24f : 0.28f};
        p.color = accent;
        out.push_back(p);
    }
    // Stem and bar.
    const Vec3 barMid = local(g.barZ, g.barY);
    tube(headTop, barMid, 0.035f, kDark);
    const auto grip = grips();
    if (style == Style::cruiser) {
        // Swept back: the grips come towards the rider.
        for (const Vec3& gp : grip) {
            const Vec3 bend = barMid + (gp - barMid) * 0.5f + rot.rotate({0, 0.02f, 0.05f});
            tube(barMid, bend, 0.028f, kSteel);
            tube(bend, gp, 0.028f, kSteel);
        }
    } else {
        const float hw = g.barWidth / 2;
        tube(local(g.barZ, g.barY, -hw), local(g.barZ, g.barY, hw), 0.03f,
             g.dropBar ? accent : kDark);
    }
    if (g.dropBar)
        for (float s : {-1.f, 1.f}) {
            const float x = s * g.barWidth / 2;
            tube(local(g.barZ, g.barY, x), local(g.barZ + 0.09f, g.barY - 0.05f, x), 0.03f, accent);
            tube(local(g.barZ + 0.09f, g.barY - 0.05f, x), local(g.barZ + 0.02f, g.barY - 0.14f, x),
                 0.03f, accent);
        }
    if (style == Style::bmx)
        // The riser's brace across.
        tube(local(g.barZ - 0.02f, g.barY - 0.1f, -0.14f),
             local(g.barZ - 0.02f, g.barY - 0.1f, 0.14f), 0.025f, kDark);
    // Grips.
    for (const Vec3& gp : grip) {
        const Vec3 dir = (gp - barMid).normalized();
        tube(gp - dir * 0.05f, gp + dir * 0.05f, 0.04f, accent);
    }
    // Mudguards over both wheels.
    if (g.fenders)
        for (const Vec3& c : {rear, front})
            for (int i = 0; i < 5; ++i) {
                const float a0 = -0.6f + 0.5f * float(i), a1 = a0 + 0.5f;
                const float r = kTyre / 2 + 0.04f;
                const Vec3 p0 = c + rot.rotate({0, std::cos(a0) * r, std::sin(a0) * r});
                const Vec3 p1 = c + rot.rotate({0, std::cos(a1) * r, std::sin(a1) * r});
                out.push_back(ModelPart::tube(p0, p1, 0.075f, shade(color, 0.9f)));
                out.back().size.z = 0.012f;
                out.back().kind = Shape::Kind::box;
            }

    // Chainring, crank arms and pedals.
    {
        ModelPart ring;
        ring.kind = Shape::Kind::cylinder;
        ring.position = bb + side * 0.05f;
        ring.rotation = rot * Quat::angleAxis(90, {0, 0, 1});
        ring.size = {0.2f, 0.01f, 0.2f};
        ring.color = kSteel;
        ring.shine = 0.5f;
        out.push_back(ring);
    }
    const auto pedal = pedals();
    for (int s = 0; s < 2; ++s) {
        const Vec3 p = pedal[static_cast<std::size_t>(s)];
        const Vec3 axle = bb + side * (s ? 0.07f : -0.07f);
        const Vec3 end = p - side * (s ? 0.06f : -0.06f);
        tube(axle, end, 0.03f, kDark);
        ModelPart block;
        block.position = p;
        block.rotation = rot;
        block.size = {0.1f, 0.025f, 0.08f};
        block.color = kDark;
        out.push_back(block);
    }
    fade(out, first);
}

}  // namespace ts

namespace {
const ts::Registration<ts::BicycleLook> bicycleLookRegistration{
    "BicycleLook", [](ts::TypeBuilder<ts::BicycleLook>& t) {
        using L = ts::BicycleLook;
        t.field("style", &L::style)
            .field("color", &L::color)
            .field("accent", &L::accent)
            .field("frontWheel", &L::frontWheel)
            .field("rearWheel", &L::rearWheel)
            .field("translucency", &L::translucency);
    }};
}  // namespace
