#pragma once
// One bicycle of the game as content: its top speed and tuning, on the object that carries its
// look. Switched on under a riding bicycle (the look of the bicycle picked in the menu), it makes
// that bicycle ride this way; the menu reads the same numbers for its stat bars.
#include "engine/core/Component.h"
#include "engine/kit/BicycleTuning.h"

namespace ts {

class BicycleModel : public Component {
  public:
    float topSpeed = 11;
    BicycleTuning tuning;

    /// Ratings from 0 to 1 for the menu's bars: top speed, grip of the tyres, and what the
    /// rider can do in the air (lean authority there against the weight he turns).
    float speedRating() const;
    float gripRating() const;
    float jumpRating() const;

  protected:
    void onActivate() override;
};

}  // namespace ts
