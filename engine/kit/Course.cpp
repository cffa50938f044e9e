/*
 * Turns the course's feature and route text into a stretch of level. On creation the text is read
 * into a plan, the route is taken into the world, and the level's objects are stood along it mark
 * by mark; if the course is drawn, ground pieces then follow from the height profile. Both steps
 * share one world route and express positions as a distance along it plus a height above the
 * course's own y. The plan has to be read first, since its marks and points feed everything after
 * it. Gates and ground pieces are created as children of the course, while coins, barriers and
 * markers already exist and are moved.
 */
#include "engine/kit/Course.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Angles.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/Checkpoint.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Shape.h"

namespace ts {
namespace {

// Thickness of the slab that surfaces a piece of ground. makePiece() also starts the fill this far
// below the profile, so the two stay flush when it changes.
constexpr float kSurface = 0.12f;
// Raised ground is filled down to this far below the course's own height.
constexpr float kFloor = 0.5f;
// Shared by a gate's trigger box and its posts, so the posts show how high the trigger reaches.
constexpr float kGateHeight = 3;
// Degrees of the route's turn one straight piece of ground may take, and metres by which
// neighbouring pieces reach over each other however straight the route.
constexpr float kPieceTurn = 4;
constexpr float kOverlap = 0.01f;
const Color kStripe{0.96f, 0.96f, 0.96f, 1};
const Color kPost{0.95f, 0.95f, 0.95f, 1};
const Color kFlag{0.2f, 0.55f, 0.95f, 1};

// Returns the new Shape by reference so that makePiece() can set its ground kind in the same
// statement.
Shape& look(SceneObject& o, Shape::Kind kind, Vec3 size, Color color) {
    Shape& s = o.add<Shape>();
    s.shape = kind;
    s.size = size;
    s.color = color;
    return s;
}

}  // namespace

void Course::onCreate() {
    plan_ = CoursePlan::read(features, route);
    for (const std::string& e : plan_.errors)
        engine().log().info(fmt::format("Course {}: {}; left out", object().path(), e));
    // The plan is kept whole in plan_ as well: place() reads marks and heights from there, while
    // makeGround() walks this profile.
    path = plan_.path;
    profile = plan_.profile;
    const TrackPath r = worldRoute();
    place(r);
    if (drawn) makeGround(r);
}

void Course::place(const TrackPath& r) {
    const float base = transform().position().y;
    // Stands an object at distance d, height metres above the course and side metres across the
    // route. Only the heading is applied, so objects stay upright on slopes, and any rotation they
    // had is replaced.
    auto stand = [&](SceneObject& o, float d, float height, float side) {
        const Quat heading = Quat::angleAxis(r.headingDegrees(d), {0, 1, 0});
        // The sideways offset is turned with the heading, so it stays square to the route on a
        // bend; at heading 0 a side of 1.5 is 1.5 m towards +x.
        o.transform().setPosition(r.toWorld(d, base + height) + heading.rotate({side, 0, 0}));
        o.transform().setRotation(heading);
    };
    if (SceneObject* s = start.get()) stand(*s, kStartDistance, plan_.groundAt(kStartDistance), 0);
    // Each counter is the index of the next unused child. After the loop it equals the number
    // taken, which is where switching off the leftovers begins.
    std::size_t coin = 0, hazard = 0;
    int gate = 0;
    bool finished = false;
    // Hands out the parent's children in order, moving i on with each. An empty parent reference
    // and a parent that has run out both give null and a log line, and the mark is then skipped.
    auto next = [&](const Ref<SceneObject>& parent, std::size_t& i,
                    const char* what) -> SceneObject* {
        SceneObject* p = parent.get();
        if (p && i < p->childCount()) return &p->child(i++);
        engine().log().info(
            fmt::format("Course {}: no {} left to stand at a mark", object().path(), what));
        return nullptr;
    };
    for (const CoursePlan::Mark& m : plan_.marks) {
        using K = CoursePlan::Mark::Kind;
        switch (m.kind) {
            case K::coin:
                // next() has already moved the counter on when the side is chosen: the first coin
                // sees 1 and stands at +1.5, the second sees 2 and stands at -1.5.
                if (SceneObject* c = next(coins, coin, "coin"))
                    stand(*c, m.distance, m.ground + m.lift, coin % 2 ? kCoinSide : -kCoinSide);
                break;
            case K::barrier:
                if (SceneObject* h = next(hazards, hazard, "barrier")) {
                    // Stood on the route line on the ground (its box's centre half its height up).
                    float half = 0.4f;
                    // Half the height lifts the box's centre until its bottom rests on the ground:
                    // a box 1.2 high is raised 0.6. Without a box collider the 0.4 above serves,
                    // matching the 0.8 height stripe() falls back to.
                    if (const auto* box = h->get<BoxCollider>()) half = box->size.y / 2;
                    stand(*h, m.distance, m.ground + half, 0);
                    if (drawn) stripe(*h);
                }
                break;
            case K::checkpoint:
                // Gates are numbered from 1 in the order of their marks.
                makeGate(r, m, ++gate);
                break;
            case K::place:
                // The path is looked up from the course's parent, so a course without a parent
                // finds nothing and logs the same line as a wrong path.
                if (SceneObject* o =
                        object().parent() ? object().parent()->findPath(m.path) : nullptr)
                    stand(*o, m.distance, m.ground + m.lift, 0);
                else
                    engine().log().info(fmt::format("Course {}: nothing at \"{}\" to place",
                                                    object().path(), m.path));
                break;
            case K::finish:
                // With several finish marks the object is moved at each, so the last one decides
                // where it stands.
                if (SceneObject* f = finish.get()) stand(*f, m.distance, m.ground + m.lift, 0);
                finished = true;
                break;
        }
    }
    // Without a finish mark the object stands where the last feature ends, before the run-out.
    if (!finished)
        if (SceneObject* f = finish.get()) stand(*f, plan_.length, plan_.groundAt(plan_.length), 0);
    // Objects no mark asked for would stand wherever the file put them.
    for (auto [parent, used] : {std::pair{coins.get(), coin}, std::pair{hazards.get(), hazard}})
        if (parent)
            for (std::size_t i = used; i < parent->childCount(); ++i)
                parent->child(i).setActive(false);
}

// Makes one gate: a trigger box with a Checkpoint across the route, plus posts and a flag if the
// course is drawn. The gate is turned by the heading, so its parts can be laid out in local axes
// with x across the route.
void Course::makeGate(const TrackPath& r, const CoursePlan::Mark& m, int n) {
    const float base = transform().position().y;
    SceneObject& g = engine().createObject(fmt::format("Checkpoint {}", n), &object());
    const Quat heading = Quat::angleAxis(r.headingDegrees(m.distance), {0, 1, 0});
    g.transform().setPosition(r.toWorld(m.distance, base + m.ground));
    g.transform().setRotation(heading);
    // A zero, negative or non-finite width falls back to 4 m. makeGround() applies the same rule,
    // which keeps gates as wide as the ground.
    const float w = std::isfinite(width) && width > 0 ? width : 4.f;
    auto& box = g.add<BoxCollider>();
    box.trigger = true;
    // The gate's origin lies on the ground, so the box is centred half its height above it.
    box.center = {0, kGateHeight / 2, 0};
    box.size = {w, kGateHeight, 0.5f};
    g.add<Checkpoint>();
    // The trigger is complete by now, so an undrawn course still has its checkpoints.
    if (!drawn) return;
    for (float side : {-1.f, 1.f}) {
        SceneObject& post = engine().createObject("Post", &g);
        // Posts stand just outside the trigger: at width 4 their centres are at 2.1 and their
        // inner faces at 2.04.
        post.transform().setLocalPosition({side * (w / 2 + 0.1f), kGateHeight / 2, 0});
        look(post, Shape::Kind::box, {0.12f, kGateHeight, 0.12f}, kPost);
    }
    SceneObject& flag = engine().createObject("Flag", &g);
    // The flag spans 2.55 to 2.95 m, just under the post tops. At width 4 it is 4.3 wide and so
    // reaches across both posts.
    flag.transform().setLocalPosition({0, kGateHeight - 0.25f, 0});
    look(flag, Shape::Kind::box, {w + 0.3f, 0.4f, 0.06f}, kFlag);
}

// Decorates a barrier with children sized from its box collider, or from a 2 by 0.8 by 0.8 box if
// it has none. They get shapes but no colliders, so what can be hit is unchanged.
void Course::stripe(SceneObject& barrier) {
    Vec3 size{2, 0.8f, 0.8f};
    if (const auto* box = barrier.get<BoxCollider>()) size = box->size;
    // White bands across the red, and teeth along the top: it reads as a thing to keep off.
    for (int i = -1; i <= 1; ++i) {
        SceneObject& band = engine().createObject("Stripe", &barrier);
        band.transform().setLocalPosition({static_cast<float>(i) * size.x / 3, 0, 0});
        band.transform().setLocalRotation(Quat::angleAxis(30, {0, 0, 1}));
        // Two per cent larger than the box in height and depth, so the bands stand out from its
        // faces instead of lying in the same plane.
        look(band, Shape::Kind::box, {size.x / 8, size.y * 1.02f, size.z * 1.02f}, kStripe);
    }
    const int teeth = 5;
    for (int i = 0; i < teeth; ++i) {
        SceneObject& tooth = engine().createObject("Spike", &barrier);
        // Centres the teeth in five equal shares of the width: for a width of 2 they fall at -0.8,
        // -0.4, 0, 0.4 and 0.8.
        const float x = (static_cast<float>(i) + 0.5f) / teeth * size.x - size.x / 2;
        tooth.transform().setLocalPosition({x, size.y / 2, 0});
        tooth.transform().setLocalRotation(Quat::angleAxis(45, {0, 0, 1}));
        // Turned by 45 degrees, a tooth is as wide as its diagonal: at width 2 the side is 0.22
        // and the diagonal about 0.31, which leaves a space within the 0.4 spacing.
        const float t = size.x / teeth * 0.55f;
        look(tooth, Shape::Kind::box, {t, t, size.z * 0.6f}, {0.75f, 0.75f, 0.78f, 1});
    }
}

// Lays ground between each pair of neighbouring profile points, cutting the stretch into more
// pieces where the route bends.
void Course::makeGround(const TrackPath& r) {
    const float base = transform().position().y;
    const float w = std::isfinite(width) && width > 0 ? width : 4.f;
    const float floor = -kFloor;
    int n = 0;
    for (std::size_t i = 1; i < profile.size(); ++i) {
        const TrackPoint& a = profile[i - 1];
        const TrackPoint& b = profile[i];
        // Sheer faces and the floors of gaps are the sides of the pieces next to them.
        if (b.distance - a.distance < 0.1f ||
            std::min(a.height, b.height) < -CoursePlan::kGapDepth / 2)
            continue;
        // Straight pieces on a bend of the route: short enough to follow it, each reaching
        // over the next by what its turn opens at the outer edge, so no sliver of what lies
        // below shows between them.
        const float turn = std::fabs(
            std::remainder(r.headingDegrees(b.distance) - r.headingDegrees(a.distance), 360.f));
        // A turn of 10 degrees gives 3 pieces. The lower bound keeps one piece on a straight,
        // where the division gives 0.
        const int pieces = std::clamp(static_cast<int>(std::ceil(turn / kPieceTurn)), 1, 64);
        // Those 3 pieces turn 3.33 degrees each, so at width 4 the overlap is 0.01 + 2 *
        // tan(3.33°), about 0.13 m.
        const float overlap =
            kOverlap + w / 2 * std::tan(turn / static_cast<float>(pieces) * kDegToRad);
        for (int k = 0; k < pieces; ++k) {
            const float u0 = static_cast<float>(k) / static_cast<float>(pieces);
            const float u1 = static_cast<float>(k + 1) / static_cast<float>(pieces);
            const float d0 = std::lerp(a.distance, b.distance, u0);
            const float d1 = std::lerp(a.distance, b.distance, u1);
            // Heights are interpolated with the same share as distances, so neighbouring pieces
            // meet at one point. The number n runs on over the whole course and keeps the names
            // distinct.
            makePiece(r, {d0, std::lerp(a.height, b.height, u0)},
                      {d1, std::lerp(a.height, b.height, u1)}, ++n, base, w, floor, overlap);
        }
    }
}

void Course::makePiece(const TrackPath& r, TrackPoint a, TrackPoint b, int n, float base, float w,
                       float floor, float overlap) {
    const float run = b.distance - a.distance, rise = b.height - a.height;
    const float mid = (a.distance + b.distance) / 2;
    // Heading at the middle of the piece, which splits the route's turn evenly between its two
    // ends.
    const Quat yaw = Quat::angleAxis(r.headingDegrees(mid), {0, 1, 0});
    // The surface: a slab whose top lies on the profile.
    SceneObject& top = engine().createObject(fmt::format("Surface {}", n), &object());
    // Pitch is applied in the piece's own axes, then yaw. The minus sign lifts the far end when
    // the ground rises: 1 m up over 1 m gives -45 degrees.
    top.transform().setRotation(yaw *
                                Quat::angleAxis(-std::atan2(rise, run) * kRadToDeg, {1, 0, 0}));
    // Moved down half its thickness along its own up, not the world's, so the top face stays on
    // the profile on slopes too.
    top.transform().setPosition(r.toWorld(mid, base + (a.height + b.height) / 2) +
                                top.transform().up() * (-kSurface / 2));
    // The length is measured along the slope: a run of 4 with a rise of 3 needs 5 m, plus the
    // overlap at both ends.
    look(top, Shape::Kind::box, {w, kSurface, std::hypot(run, rise) + 2 * overlap}, color).ground =
        Shape::Ground::surface;
    // The side below it: a block up to the lower end, a wedge up to the higher one.
    const float low = std::min(a.height, b.height) - kSurface;
    // Level ground at height 0 has its underside at -0.12 and gets a block 0.38 high down to -0.5.
    // Where under 2 cm would remain, no block is made.
    if (low > floor + 0.02f) {
        SceneObject& fill = engine().createObject(fmt::format("Fill {}", n), &object());
        fill.transform().setRotation(yaw);
        fill.transform().setPosition(r.toWorld(mid, base + (low + floor) / 2));
        // Slightly narrower than the slab, so the surface's edge juts out over the sides.
        look(fill, Shape::Kind::box, {w * 0.98f, low - floor, run + 2 * overlap}, sideColor)
            .ground = Shape::Ground::fill;
    }
    // Nearly level pieces need no wedge; the block alone closes their sides.
    if (std::abs(rise) > 0.02f) {
        SceneObject& slope = engine().createObject(fmt::format("Slope {}", n), &object());
        // The wedge rises along its +z: turned about, it falls along the route.
        slope.transform().setRotation(rise > 0 ? yaw : yaw * Quat::angleAxis(180, {0, 1, 0}));
        const float lowTop = std::max(low, floor);
        slope.transform().setPosition(r.toWorld(mid, base + lowTop + (std::abs(rise)) / 2));
        // Exactly run long, without the overlap, so its slant has the same rise over run as the
        // slab above.
        look(slope, Shape::Kind::wedge, {w * 0.98f, std::abs(rise), run}, sideColor).ground =
            Shape::Ground::fill;
    }
}

}  // namespace ts

namespace {
const ts::Registration<ts::Course> courseRegistration{"Course", [](ts::TypeBuilder<ts::Course>& t) {
                                                          using C = ts::Course;
                                                          // The profile and path are not listed, since
                                                          // onCreate() overwrites both from features and
                                                          // route.
                                                          t.field("features", &C::features)
                                                              .field("route", &C::route)
                                                              .field("start", &C::start)
                                                              .field("finish", &C::finish)
                                                              .field("coins", &C::coins)
                                                              .field("hazards", &C::hazards)
                                                              .field("friction", &C::friction)
                                                              .field("width", &C::width)
                                                              .field("drawn", &C::drawn)
                                                              .field("color", &C::color)
                                                              .field("sideColor", &C::sideColor);
                                                      }};
}  // namespace
