#pragma once
// The reward button for rewarded interstitials: makes its object the rewarded-interstitial
// callback object and asks the holder to show its ad (no probe). The named message
// "InterstitialWatches" fires the success event; "RewardedVideoFailed", which the rewarded-video
// flow sends when both buttons share an object, fires the failure event.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace ts {

class RewardedInterstitialAdCaller : public Component {
  public:
    /// Some network: records this object and shows the holder's ad. Otherwise
    /// "No, Network Available" and the failure event.
    void CallRewardedInterstitial();
    /// Named message "InterstitialWatches": the success event.
    Routine InterstitialWatches();
    /// The failure event (also reached by the named message "RewardedVideoFailed").
    Routine RewardedVideoFailed();

    /// Its only effect: at 0 a success writes "Set rewarded here for index 0".
    int RewardInterstitialInteger = 0;
    /// Fired when the rewarded interstitial has paid.
    Event OnWatchInterSuccess;
    /// Fired when no network is reachable at the press.
    Event OnWatchInterFailed;
};

}  // namespace ts
