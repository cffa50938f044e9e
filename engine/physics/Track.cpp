/*
 * Turns a track's local route points and height profile into world-space geometry. On creation, if
 * `drawn` is set, it lays one box along each usable stretch of the profile, with a second box
 * below where there is room. The boxes are placed through the same world route that worldRoute
 * gives its callers, and are built once from the pose and fields of that moment.
 */
#include "engine/physics/Track.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Angles.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/TrackProfile.h"
#include "engine/ui/Shape.h"

namespace ts {

TrackPath Track::worldRoute() const {
    const Transform& t = transform();
    if (path.size() < 2) return TrackPath::straight(t.position(), t.forward());
    std::vector<Vec3> world;
    world.reserve(path.size());
    const Vec3 origin = t.position();
    const Quat rot = t.rotation();
    // Height is dropped before the rotation, so a point's y cannot shift the route sideways when
    // the object is tilted.
    for (Vec3 p : path) world.push_back(origin + rot.rotate({p.x, 0, p.z}));
    return TrackPath::through(world);
}

float Track::heightAt(float distance) const {
    return transform().position().y + heightAlong(profile, distance);
}

void Track::onCreate() {
    if (drawn) makeLook();
}

void Track::makeLook() {
    constexpr float kSlab = 0.15f;
    const TrackPath route = worldRoute();
    const float base = transform().position().y;
    const float w = std::isfinite(width) && width > 0 ? width : 4.f;
    for (std::size_t i = 1; i < profile.size(); ++i) {
        const TrackPoint& a = profile[i - 1];
        const TrackPoint& b = profile[i];
        // One test covers all four numbers, because a NaN or infinity in any of them leaves the
        // sum non-finite.
        if (!std::isfinite(a.distance + a.height + b.distance + b.height)) continue;
        const float run = b.distance - a.distance, rise = b.height - a.height;
        // Length along the slope, not along the route: a run of 4 and a rise of 3 need a slab 5
        // long, pitched by about 37 degrees.
        const float len = std::hypot(run, rise);
        if (len < 0.02f) continue;
        // A single heading, taken at the middle, serves the whole stretch, so a long stretch over
        // a bend is still one straight box.
        const float mid = (a.distance + b.distance) / 2;
        const float heading = route.headingDegrees(mid);
        const Quat yaw = Quat::angleAxis(heading, {0, 1, 0});
        // A rising stretch is pitched nose up, which is a negative turn about the right axis.
        const Quat slope = Quat::angleAxis(-std::atan2(rise, run) * kRadToDeg, {1, 0, 0});
        // The number is the index of the stretch's end point, so skipped stretches leave gaps in
        // the names.
        SceneObject& slab = engine().createObject("Surface " + std::to_string(i), &object());
        // Must come before the position, which is offset along the up axis this rotation gives.
        slab.transform().setRotation(yaw * slope);
        // The slab's top face lies on the profile.
        slab.transform().setPosition(route.toWorld(mid, base + (a.height + b.height) / 2) +
                                     slab.transform().up() * (-kSlab / 2));
        Shape& s = slab.add<Shape>();
        s.shape = Shape::Kind::box;
        s.size = {w, kSlab, len};
        s.color = color;
        const float low = std::min(a.height, b.height);
        // The first test keeps the fill's height positive, the second leaves out near-vertical
        // steps. With ends at 1 and 2 the fill is 0.85 high and centred 0.425 above the base, so
        // it reaches from the base to one slab thickness below the lower end.
        if (low > kSlab && run > 0.02f) {
            SceneObject& fill = engine().createObject("Fill " + std::to_string(i), &object());
            fill.transform().setRotation(yaw);
            fill.transform().setPosition(route.toWorld(mid, base + (low - kSlab) / 2));
            Shape& f = fill.add<Shape>();
            f.shape = Shape::Kind::box;
            f.size = {w * 0.98f, low - kSlab, run};
            f.color = {color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, color.a};
        }
    }
}

}  // namespace ts

namespace {
const ts::Registration<ts::Track> trackRegistration{"Track", [](ts::TypeBuilder<ts::Track>& t) {
                                                        t.field("path", &ts::Track::path)
                                                            .field("profile", &ts::Track::profile)
                                                            .field("friction", &ts::Track::friction)
                                                            .field("width", &ts::Track::width)
                                                            .field("drawn", &ts::Track::drawn)
                                                            .field("color", &ts::Track::color);
                                                    }};
}  // namespace
