#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/kit/Course.h"
#include "engine/physics/TrackPath.h"
#include "engine/ui/Shape.h"

namespace ts {
namespace {

// The ground a course draws on a bend of its route: straight pieces short enough to follow the
// bend, each reaching over the next at both edges of the way, so nothing shows between them.
TEST(CourseGround, PiecesOnABendFollowItAndLeaveNoGapAtEitherEdge) {
    Engine engine;
    SceneObject& o = engine.createObject("Course");
    o.setActive(false);
    Course& c = o.add<Course>();
    c.width = 5;
    c.route = {"straight 10", "right 90 over 40", "straight 10"};
    c.features = {"flat 30", "hill 1 over 10", "flat 30"};
    o.setActive(true);
    const TrackPath route = c.worldRoute();

    struct Piece {
        float from, to;  // metres along the route its near and far edges reach, the least of both
                         // sides for the near edge and the most for the far one
        float offRoute;  // metres its centre line lies beside the route, at most
    };
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        SceneObject& p = o.child(i);
        if (p.name().rfind("Surface ", 0) != 0) continue;
        const Shape* s = p.get<Shape>();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->ground, Shape::Ground::surface);
        const Transform& t = p.transform();
        const Vec3 along = t.forward() * (s->size.z / 2), side = t.right() * (s->size.x / 2);
        const Vec3 c0 = t.position();
        Piece piece{1e9f, -1e9f, 0};
        for (float k : {-1.f, 1.f}) {
            piece.from = std::min(piece.from, route.project(c0 - along + side * k));
            piece.to = std::max(piece.to, route.project(c0 + along + side * k));
        }
        for (float u : {-1.f, 0.f, 1.f}) {
            const Vec3 q = c0 + along * u;
            const Vec3 onRoute = route.point(route.project(q));
            piece.offRoute =
                std::max(piece.offRoute, Vec3{q.x - onRoute.x, 0, q.z - onRoute.z}.length());
        }
        pieces.push_back(piece);
    }
    ASSERT_GT(pieces.size(), 20u);
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece& a, const Piece& b) { return a.from < b.from; });
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_LT(pieces[i].offRoute, 0.25f) << "piece " << i;
        if (i > 0) {
            EXPECT_GE(pieces[i - 1].to, pieces[i].from) << "between " << i - 1 << " and " << i;
        }
    }
}

}  // namespace
}  // namespace ts
