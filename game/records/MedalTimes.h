#pragma once
// A level's medal times: put on the level object beside its TimeAllowance, it says which ride
// time wins which medal. The times are set from the riding bot's ride (scripts/medal-times):
// gold a little above the bot's time, bronze generous.
#include "engine/core/Component.h"
#include "game/records/Medal.h"

namespace ts {

class MedalTimes : public Component {
  public:
    /// The medal a completed ride of `seconds` wins: the best whose time it does not exceed.
    Medal medalFor(double seconds) const;

    /// Seconds of ride time, at most, for each medal.
    float gold = 0;
    float silver = 0;
    float bronze = 0;
};

}  // namespace ts
