#pragma once
// The interstitial placement: carries out the interstitial requests of the facade and the
// challenge controller. Showing ads comes with the ad service; until then a request is a no-op.
#include "engine/core/Component.h"
#include "game/ads/Adspref.h"

namespace ts {

class AdsCaller : public Component {
  public:
    /// Asks for an interstitial; returns at once. Both arguments are accepted and ignored.
    virtual void CallingAdsThroughAssignIds(Adspref adspref, bool tempOneToOne);

    /// True on the splash: no interstitial when the object becomes active.
    bool isSplash = false;
};

}  // namespace ts
