#include "game/session/SideCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Angles.h"
#include "engine/core/Engine.h"
#include "engine/core/Quat.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/Bicycle.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Camera.h"
#include "game/save/PlayerSetting.h"

namespace ts {
namespace {

// Metres the bicycle may move in one frame before the view takes it at once.
constexpr float kCutDistance = 8;

// The share of the way to close in `dt` at `rate` shares per second; the same whatever the
// frame rate.
float closing(float rate, float dt) {
    return 1.f - std::exp(-std::max(rate, 0.f) * dt);
}

float towardsAngle(float from, float to, float t) {
    float d = std::fmod(to - from, 360.f);
    if (d < -180.f) d += 360.f;
    if (d > 180.f) d -= 360.f;
    return from + d * t;
}

Vec3 along(float headingDegrees) {
    const float h = headingDegrees * kDegToRad;
    return {std::sin(h), 0, std::cos(h)};
}

}  // namespace

void SideCamera::onStart() {
    target = engine().find(Bicycle::kBodyName);
    if (!target)
        engine().log().info(
            "SideCamera: the scene has no active object \"rigid_bike\"; the side view stays put");
    follow(0);
}

void SideCamera::onFrame() {
    follow(static_cast<float>(engine().clock().delta()));
}

bool SideCamera::wanted() const {
    const Camera* r = rear.get();
    return r && r->isActiveAndEnabled() &&
           chosenOption(engine().prefs(), PlayerSetting::Camera) == kSideCamera;
}

void SideCamera::follow(float dt) {
    Camera* own = object().get<Camera>();
    const bool on = wanted();
    if (own) own->setEnabled(on);
    SceneObject* bike = target.get();
    if (!on || !bike) {
        // Hidden, it keeps nothing: shown again, it starts from where the bicycle is then.
        placed_ = false;
        return;
    }

    const Vec3 at = bike->transform().position();
    const Bicycle* b = bike->get<Bicycle>();
    float aimHeading = bike->transform().eulerAngles().y;
    float speed = 0;
    if (b) {
        speed = b->speed;
        if (b->riding())
            aimHeading = PhysicsWorld::of(engine()).route().headingDegrees(b->distance);
    }
    const float aimDistance = distance + distancePerSpeed * std::fabs(speed);
    const float aimLead = std::clamp(speed * lead, -maxLead, maxLead);
    const float aimY = at.y + aimHeight;

    const Vec3 flatJump{at.x - centre_.x, 0, at.z - centre_.z};
    if (!placed_ || flatJump.length() > kCutDistance + std::fabs(currentLead)) {
        heading = aimHeading;
        currentDistance = aimDistance;
        currentLead = aimLead;
        centre_.y = aimY;
        placed_ = true;
    } else {
        heading = towardsAngle(heading, aimHeading, closing(headingLag, dt));
        currentDistance += (aimDistance - currentDistance) * closing(zoomLag, dt);
        currentLead += (aimLead - currentLead) * closing(leadLag, dt);
        centre_.y += (aimY - centre_.y) * closing(heightLag, dt);
    }
    // The view's centre stays over the bicycle's own line, so it never drifts off screen
    // sideways however the lags lie; only the look-ahead moves it along the route.
    const Vec3 ahead = along(heading) * currentLead;
    centre_.x = at.x + ahead.x;
    centre_.z = at.z + ahead.z;

    // Looking across the route from its right-hand side, travel runs left to right on screen.
    const Vec3 right = along(heading + 90.f);
    Transform& t = transform();
    t.setPosition(centre_ + right * currentDistance + Vec3{0, rise, 0});
    const float pitch = std::atan2(rise, currentDistance) * kRadToDeg;
    t.setRotation(Quat::fromEuler({pitch, heading - 90.f, 0}));
}

}  // namespace ts

namespace {
const ts::Registration<ts::SideCamera> sideCameraRegistration{
    "SideCamera", [](ts::TypeBuilder<ts::SideCamera>& t) {
        using S = ts::SideCamera;
        t.field("rear", &S::rear)
            .field("distance", &S::distance)
            .field("distancePerSpeed", &S::distancePerSpeed)
            .field("lead", &S::lead)
            .field("maxLead", &S::maxLead)
            .field("aimHeight", &S::aimHeight)
            .field("rise", &S::rise)
            .field("headingLag", &S::headingLag)
            .field("zoomLag", &S::zoomLag)
            .field("leadLag", &S::leadLag)
            .field("heightLag", &S::heightLag)
            .field("target", &S::target)
            .field("heading", &S::heading)
            .field("currentDistance", &S::currentDistance)
            .field("currentLead", &S::currentLead);
    }};
}  // namespace
