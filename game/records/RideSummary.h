#pragma once
// The ride's card beside a completion panel: the ride time, the level's best, the medal won
// (drawn), "New best!" when it is one, the coins taken on the track and the stunts. It shows
// while one of its panels shows and reads the ride from the scene's RideRecorder.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/records/Medal.h"

namespace ts {

class Image;
class Label;
class SceneObject;

class RideSummary : public Component {
  public:
    /// The sprite a medal is drawn with; empty for none.
    static std::string medalSprite(Medal medal);

    /// The completion panels the card goes with.
    std::vector<Ref<SceneObject>> panels;
    /// The card, shown beside them.
    Ref<SceneObject> card;
    Ref<Label> time;
    Ref<Label> best;
    /// The medal, drawn; hidden without one.
    Ref<Image> medal;
    /// The medal's name ("GOLD", or "NO MEDAL").
    Ref<Label> medalName;
    /// Shown only for a new best.
    Ref<SceneObject> newBest;
    Ref<Label> coins;
    Ref<Label> stunts;

  protected:
    void onStart() override;
    void onFrame() override;

  private:
    void fill();
    bool shown_ = false;
};

}  // namespace ts
