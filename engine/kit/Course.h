#pragma once
// A track written as a course: its ground and route come from a short list of features and
// turns (see CoursePlan for the words), read when it is first switched on. The course then
// stands the level's objects where the features put them — the start and finish markers, the
// coins and the barriers (children of `coins` and `hazards`, taken in order) — makes a
// checkpoint gate at each "checkpoint", and draws the ground: continuous slopes with their sides
// filled, the gaps open, the barriers striped.
//
// A feature or turn that cannot be read is left out with a log line naming the course; marks
// with no object left to stand there are reported the same way, and objects no mark asks for are
// switched off.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/kit/CoursePlan.h"
#include "engine/physics/Track.h"

namespace ts {

class SceneObject;
class TrackPath;

class Course : public Track {
  public:
    /// Metres along the route where the start marker stands.
    static constexpr float kStartDistance = 3;
    /// Metres to either side of the route a coin stands (alternating sides).
    static constexpr float kCoinSide = 1.5f;

    std::vector<std::string> features;
    std::vector<std::string> route;
    Ref<SceneObject> start;
    Ref<SceneObject> finish;
    Ref<SceneObject> coins;
    Ref<SceneObject> hazards;
    /// Colour of the sides of raised ground.
    Color sideColor{0.36f, 0.29f, 0.22f, 1};

    /// The plan read at the first switch-on (empty before).
    const CoursePlan& plan() const { return plan_; }

  protected:
    void onCreate() override;

  private:
    void place(const TrackPath& route);
    void makeGround(const TrackPath& route);
    // One straight piece of ground from a to b along the route: surface, block and wedge.
    void makePiece(const TrackPath& route, TrackPoint a, TrackPoint b, int n, float base, float w,
                   float floor, float overlap);
    void makeGate(const TrackPath& route, const CoursePlan::Mark& m, int n);
    void stripe(SceneObject& barrier);

    CoursePlan plan_;
};

}  // namespace ts
