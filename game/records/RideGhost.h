#pragma once
// The record ghost: a see-through bicycle and rider that ride the poses of a recorded ride. It
// wears the looks the ride was ridden with when the ride says which, otherwise those the player
// rides with now, taken from the riding bicycle's own models; its rider leans as the recorded one
// did, and a RollingWheels on the same object turns its wheels, and so its crank, as it goes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/records/RideFile.h"

namespace ts {

class BicycleLook;
class RiderLook;
class SceneObject;

class RideGhost : public Component {
  public:
    /// Positions among a riding bicycle's bicycle and rider looks, in scene order.
    struct Looks {
        int bicycle = RideFile::kUnknownLook;
        int rider = RideFile::kUnknownLook;
    };

    /// The looks `bicycle` shows now; kUnknownLook for a kind it shows none of.
    static Looks shownLooks(const SceneObject& bicycle);
    /// Makes the riding `bicycle` show the looks at `looks` instead, and so ride with the
    /// tuning of the bicycle model shown; a kind whose position is unknown keeps its look.
    /// Returns the looks it shows afterwards.
    static Looks showLooks(SceneObject& bicycle, Looks looks);

    /// The riding bicycle whose looks the ghost copies.
    Ref<SceneObject> bicycle;

    /// Copies the riding bicycle's looks at `looks`; where a position is unknown or not one of
    /// its looks, the look it shows now; with no riding bicycle the ghost keeps its own.
    void dress(Looks looks);
    /// Stands at the pose of a recorded step, the rider leaning with its lean input.
    void pose(const RideFile::Step& step);

  private:
    Ref<RiderLook> rider_;
};

}  // namespace ts
