#pragma once
// Pays the rider's stunts in the three riding modes: each stunt the bicycle on "rigid_bike"
// completes goes into the running controller's pick-up score the way a coin does (saturating),
// and a toast names it with its amount ("Backflip +50"). The amounts stay small beside a level's
// completion reward, so stunts are a bonus for riding well, not a way to farm coins.
#include <string>

#include "engine/core/Component.h"

namespace ts {

class StuntBonus : public Component {
  public:
    // Configured fields: coins per full turn of a flip, per wheelie, per big air.
    int flip = 50;
    int wheelie = 20;
    int bigAir = 30;

    /// Coins a stunt of that name and number of turns pays.
    int amountFor(const std::string& stunt, int flips) const;

  protected:
    void onStart() override;

  private:
    void pay();
};

}  // namespace ts
