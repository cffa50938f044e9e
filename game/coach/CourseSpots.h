#pragma once
// Where on a course a new rider needs to know something: the kickers (where each ramp starts and
// where its lip throws the rider into the air) and the spiked barriers. Read from the course's
// own plan, so a level teaches what its ground asks of the rider without a word in its file.
#include <vector>

#include "engine/kit/CoursePlan.h"

namespace ts {

struct CourseSpots {
    struct Kicker {
        /// Metres along the route where the ramp leaves the level ground.
        float rampStart = 0;
        /// Metres along the route of the lip, where the ground falls away under the rider.
        float lip = 0;
    };

    std::vector<Kicker> kickers;
    /// Metres along the route of each barrier.
    std::vector<float> barriers;

    /// A lip is ground that rises into a sheer fall of at least `kLeastLip` metres.
    static constexpr float kLeastLip = 0.3f;

    static CourseSpots read(const CoursePlan& plan);
    /// The kicker whose lip lies within `reach` metres before `distance` (a barrier right behind
    /// a ramp is jumped from it), or null.
    const Kicker* kickerBefore(float distance, float reach) const;
};

}  // namespace ts
