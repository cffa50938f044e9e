#pragma once
// The ad initialiser: starts the ad service once some network is reachable. On iPhone it starts
// by itself when it first runs; elsewhere CallAdsNow() starts it, bound in the scene to the
// privacy panel's acceptance. The start-up sequence checks after 1 s of real time and then
// every 31 s until a network is there; each CallAdsNow() starts one more sequence, and each that
// succeeds initialises the ad network again.
#include "engine/core/Component.h"

namespace ts {

class AdsInitilizer : public Component {
  public:
    /// Real seconds before the first check.
    static constexpr double kFirstCheckSeconds = 1;
    /// Further real seconds before a new sequence after a check found no network.
    static constexpr double kRetrySeconds = 30;

    /// Starts the start-up sequence on any platform.
    void CallAdsNow();

  protected:
    void onStart() override;

  private:
    Routine startUp();
};

}  // namespace ts
