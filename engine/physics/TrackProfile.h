#pragma once
// Reading a ground profile between its points, shared by the track that is ridden and the course
// plan that builds it, so the two can never disagree about where the ground is.
#include <vector>

#include "engine/physics/TrackPoint.h"

namespace ts {

/// Height of `profile` at `distance` metres along it, linear between points and level beyond its
/// ends; 0 for an empty profile.
float heightAlong(const std::vector<TrackPoint>& profile, float distance);

}  // namespace ts
