#include "engine/kit/RiderLook.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Angles.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/BicycleLook.h"
#include "engine/kit/ControlHub.h"

namespace ts {
namespace {

constexpr float kThigh = 0.41f, kShin = 0.41f;
constexpr float kUpperArm = 0.29f, kForearm = 0.27f;
// Degrees the torso bows forward at full lean forward (and back up at full lean back).
constexpr float kLeanDegrees = 22;
constexpr float kLeanRate = 8;

// The middle joint of a two-bone limb from `a` to `b`, bending towards `hint`.
Vec3 joint(Vec3 a, Vec3 b, float l1, float l2, Vec3 hint) {
    const Vec3 d = b - a;
    const float reach = std::clamp(d.length(), std::fabs(l1 - l2) + 1e-3f, l1 + l2 - 1e-3f);
    const Vec3 u = d.normalized();
    const float along = (l1 * l1 - l2 * l2 + reach * reach) / (2 * reach);
    const float out = std::sqrt(std::max(0.f, l1 * l1 - along * along));
    const Vec3 perp = (hint - u * hint.dot(u)).normalized();
    return a + u * along + perp * out;
}

struct Build {
    float shoulders, torsoWidth, torsoDepth, limb;
    bool backpack, fullFace, aero, brim;
};

Build build(RiderLook::Style s) {
    switch (s) {
        case RiderLook::Style::freerider:
            return {0.2f, 0.44f, 0.3f, 0.12f, false, true, false, false};
        case RiderLook::Style::trekker:
            return {0.18f, 0.38f, 0.24f, 0.1f, true, false, false, false};
        case RiderLook::Style::cruiser:
            return {0.19f, 0.42f, 0.28f, 0.11f, false, false, false, true};
        case RiderLook::Style::racer:
            break;
    }
    return {0.16f, 0.34f, 0.2f, 0.085f, false, false, true, false};
}

}  // namespace

const BicycleLook* RiderLook::ridden() const {
    SceneObject* b = bicycle.get();
    if (!b) return nullptr;
    std::vector<BicycleLook*> looks;
    b->collectInChildren(looks);
    for (const BicycleLook* l : looks)
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

void RiderLook::onFrame() {
    const float target = controls ? controls->horizontalInput() : leanInput;
    const float dt = static_cast<float>(engine().clock().delta());
    lean_ += (target - lean_) * std::min(1.f, dt * kLeanRate);
}

void RiderLook::wear(const RiderLook& other) {
    style = other.style;
    shirt = other.shirt;
    trousers = other.trousers;
    helmet = other.helmet;
    skin = other.skin;
}

void RiderLook::addParts(std::vector<ModelPart>& out) const {
    const std::size_t first = out.size();
    const Build b = build(style);
    const BicycleLook* bike = ridden();
    const Transform& own = bike ? bike->transform() : transform();
    const Quat rot = own.rotation();
    const Vec3 up = rot.rotate({0, 1, 0}), fwd = rot.rotate({0, 0, 1}),
               side = rot.rotate({1, 0, 0});

    Vec3 hip;
    float stoop;
    if (bike) {
        hip = bike->saddle() + up * 0.06f - fwd * 0.02f;
        stoop = bike->riderStoop() + lean_ * kLeanDegrees;
    } else {
        hip = own.position() + up * (kThigh + kShin + 0.06f);
        stoop = 4;
    }
    const float a = stoop * kDegToRad;
    const Vec3 spine = (fwd * std::sin(a) + up * std::cos(a)).normalized();
    const float torso = 0.5f;
    const Vec3 neck = hip + spine * torso;
    const Quat torsoRot = rot * Quat::angleAxis(stoop, {1, 0, 0});

    // Legs first: from behind they are the farthest of the rider.
    std::array<Vec3, 2> feet;
    if (bike) {
        feet = bike->pedals();
    } else {
        feet = {own.position() - side * 0.11f, own.position() + side * 0.11f};
    }
    for (int s = 0; s < 2; ++s) {
        const float sx = s ? 1.f : -1.f;
        const Vec3 h = hip + side * (sx * 0.1f);
        const Vec3 foot = feet[static_cast<std::size_t>(s)] + up * 0.04f;
        const Vec3 knee = joint(h, foot, kThigh, kShin, fwd + up * 0.3f);
        out.push_back(ModelPart::tube(h, knee, b.limb * 1.35f, trousers));
        out.push_back(ModelPart::tube(knee, foot, b.limb, shade(trousers, 0.85f)));
        ModelPart shoe;
        shoe.position = foot + fwd * 0.03f - up * 0.03f;
        shoe.rotation = rot;
        shoe.size = {0.09f, 0.07f, 0.22f};
        shoe.color = {0.12f, 0.12f, 0.14f, 1};
        out.push_back(shoe);
    }
    // Torso and hips.
    {
        ModelPart p;
        p.position = hip + spine * (torso / 2);
        p.rotation = torsoRot;
        p.size = {b.torsoWidth, torso, b.torsoDepth};
        p.color = shirt;
        out.push_back(p);
        ModelPart seat = p;
        seat.position = hip;
        seat.size = {b.torsoWidth * 0.9f, 0.14f, b.torsoDepth * 1.1f};
        seat.color = trousers;
        out.push_back(seat);
        if (b.backpack) {
            ModelPart pack = p;
            pack.position = hip + spine * (torso * 0.55f) -
                            torsoRot.rotate({0, 0, 1}) * (b.torsoDepth / 2 + 0.08f);
            pack.size = {b.torsoWidth * 0.8f, torso * 0.7f, 0.16f};
            pack.color = {0.85f, 0.45f, 0.15f, 1};
            out.push_back(pack);
        }
    }
    // Arms to the grips (or hanging at the sides).
    std::array<Vec3, 2> hands;
    if (bike) {
        hands = bike->grips();
    } else {
        hands = {neck - up * 0.62f - side * (b.shoulders + 0.06f),
                 neck - up * 0.62f + side * (b.shoulders + 0.06f)};
    }
    for (int s = 0; s < 2; ++s) {
        const float sx = s ? 1.f : -1.f;
        const Vec3 shoulder = neck - spine * 0.06f + side * (sx * b.shoulders);
        const Vec3 hand = hands[static_cast<std::size_t>(s)];
        const Vec3 elbow =
            joint(shoulder, hand, kUpperArm, kForearm, side * sx - fwd * 0.5f - up * 0.3f);
        out.push_back(ModelPart::tube(shoulder, elbow, b.limb * 1.05f, shirt));
        out.push_back(ModelPart::tube(elbow, hand, b.limb * 0.85f, skin));
        ModelPart glove;
        glove.kind = Shape::Kind::sphere;
        glove.position = hand;
        glove.rotation = rot;
        glove.size = {0.08f, 0.08f, 0.08f};
        glove.color = {0.15f, 0.15f, 0.17f, 1};
        out.push_back(glove);
    }
    // Head and helmet, painted together so the helmet sits on the head.
    const Vec3 head = neck + spine * 0.08f + up * 0.1f + fwd * 0.04f;
    {
        ModelPart h;
        h.kind = Shape::Kind::sphere;
        h.position = head;
        h.rotation = rot;
        h.size = {0.2f, 0.24f, 0.22f};
        h.color = skin;
        h.cluster = 1;
        out.push_back(h);
        ModelPart lid = h;
        lid.position = head + up * 0.04f - fwd * 0.01f;
        lid.size = {0.25f, 0.2f, 0.28f};
        lid.color = helmet;
        lid.shine = 0.6f;
        if (b.fullFace) {
            lid.position = head;
            lid.size = {0.27f, 0.29f, 0.29f};
        }
        out.push_back(lid);
        if (b.aero) {
            // A tail streams back from the shell.
            ModelPart tail = lid;
            tail.position = head + up * 0.02f - fwd * 0.15f;
            tail.size = {0.14f, 0.1f, 0.2f};
            tail.color = shade(helmet, 0.9f);
            out.push_back(tail);
        }
        if (b.fullFace) {
            ModelPart visor;
            visor.position = head + fwd * 0.12f + up * 0.01f;
            visor.rotation = rot;
            visor.size = {0.2f, 0.07f, 0.05f};
            visor.color = {0.1f, 0.12f, 0.16f, 1};
            visor.shine = 0.8f;
            visor.cluster = 1;
            out.push_back(visor);
            ModelPart chin = visor;
            chin.position = head + fwd * 0.11f - up * 0.09f;
            chin.size = {0.2f, 0.06f, 0.06f};
            chin.color = helmet;
            out.push_back(chin);
        } else if (b.brim) {
            ModelPart brim;
            brim.kind = Shape::Kind::cylinder;
            brim.position = head + up * 0.03f;
            brim.rotation = rot;
            brim.size = {0.36f, 0.015f, 0.38f};
            brim.color = shade(helmet, 0.85f);
            brim.cluster = 1;
            out.push_back(brim);
        } else {
            ModelPart peak;
            peak.position = head + up * 0.07f + fwd * 0.14f;
            peak.rotation = rot * Quat::angleAxis(-12, {1, 0, 0});
            peak.size = {0.18f, 0.015f, 0.07f};
            peak.color = shade(helmet, 0.8f);
            peak.cluster = 1;
            out.push_back(peak);
        }
    }
    fade(out, first);
}

}  // namespace ts

namespace {
const ts::Registration<ts::RiderLook> riderLookRegistration{
    "RiderLook", [](ts::TypeBuilder<ts::RiderLook>& t) {
        using L = ts::RiderLook;
        t.field("style", &L::style)
            .field("shirt", &L::shirt)
            .field("trousers", &L::trousers)
            .field("helmet", &L::helmet)
            .field("skin", &L::skin)
            .field("bicycle", &L::bicycle)
            .field("controls", &L::controls)
            .field("translucency", &L::translucency);
    }};
}  // namespace
