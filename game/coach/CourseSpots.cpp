#include "game/coach/CourseSpots.h"

namespace ts {
namespace {

// A fall steeper than this over its run (metres of height per metre along) is sheer: the edge of
// a kicker, a drop or a gap, never a slope the wheels follow.
constexpr float kSheerRise = 3;

}  // namespace

CourseSpots CourseSpots::read(const CoursePlan& plan) {
    CourseSpots spots;
    const auto& p = plan.profile;
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
        const float fall = p[i].height - p[i + 1].height;
        const float run = p[i + 1].distance - p[i].distance;
        const bool sheer = fall >= kLeastLip && fall >= kSheerRise * run;
        if (!sheer || p[i - 1].height >= p[i].height) continue;
        std::size_t start = i;
        while (start > 0 && p[start - 1].height < p[start].height) --start;
        spots.kickers.push_back({p[start].distance, p[i].distance});
    }
    for (const CoursePlan::Mark& m : plan.marks)
        if (m.kind == CoursePlan::Mark::Kind::barrier) spots.barriers.push_back(m.distance);
    return spots;
}

const CourseSpots::Kicker* CourseSpots::kickerBefore(float distance, float reach) const {
    for (const Kicker& k : kickers)
        if (k.lip <= distance && distance - k.lip <= reach) return &k;
    return nullptr;
}

}  // namespace ts
