#include "engine/physics/Track.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace ts {

TrackPath Track::worldRoute() const {
    const Transform& t = transform();
    if (path.size() < 2) return TrackPath::straight(t.position(), t.forward());
    std::vector<Vec3> world;
    world.reserve(path.size());
    const Vec3 origin = t.position();
    const Quat rot = t.rotation();
    for (Vec3 p : path) world.push_back(origin + rot.rotate({p.x, 0, p.z}));
    return TrackPath::through(world);
}

float Track::heightAt(float distance) const {
    const float base = transform().position().y;
    if (profile.empty()) return base;
    if (distance <= profile.front().distance) return base + profile.front().height;
    for (std::size_t i = 1; i < profile.size(); ++i) {
        const TrackPoint& a = profile[i - 1];
        const TrackPoint& b = profile[i];
        if (distance <= b.distance) {
            const float span = b.distance - a.distance;
            const float u = span > 0 ? (distance - a.distance) / span : 1.f;
            return base + a.height + (b.height - a.height) * u;
        }
    }
    return base + profile.back().height;
}

}  // namespace ts

namespace {
const ts::Registration<ts::Track> reg{"Track", [](ts::TypeBuilder<ts::Track>& t) {
    t.field("path", &ts::Track::path)
        .field("profile", &ts::Track::profile)
        .field("friction", &ts::Track::friction)
        .field("width", &ts::Track::width);
}};
}  // namespace
