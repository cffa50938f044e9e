#pragma once
// The rewarded-interstitial holder: loads a rewarded interstitial when the ad service has
// initialised, shows it when its reward button asks, and after a reward sends
// "InterstitialWatches" to the rewarded-interstitial callback object and loads the next one.
// A failed load leaves it empty and is never retried; a dismissal without reward keeps the ad.
// It keeps its object across scene loads.
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class Engine;
class RewardedInterstitialAd;
class SceneObject;
struct AdError;
struct Reward;

class RewardedInterstitial : public Component {
  public:
    /// The registered holder (the newest one created).
    static Ref<RewardedInterstitial>& instance(Engine& engine);
    /// The registered holder; throws MissingComponent when there is none.
    static RewardedInterstitial& require(Engine& engine);
    /// The rewarded-interstitial callback object: recorded by its reward button before each
    /// show and never cleared.
    static Ref<SceneObject>& callBackObject(Engine& engine);

    /// Sets the child-directed configuration and loads a rewarded interstitial for the
    /// facade's `admobRewardedInterstial`, with adLoadCallback as its load routine.
    void RequestRewardedInterstitial();
    /// Error: nothing at all. Otherwise holds `ad` and subscribes its presentation handlers.
    void adLoadCallback(std::shared_ptr<RewardedInterstitialAd> ad,
                        const std::optional<AdError>& error);
    /// Shows the held ad with userEarnedRewardCallback as its reward routine; nothing when empty.
    void ShowRewardedInterstitialAd();
    /// "InterstitialWatches" to the callback object, then destroys the held ad and requests the
    /// next one. The destroyed ad stays held until the next one has loaded.
    void userEarnedRewardCallback(const Reward& reward);

    // Presentation handlers: each writes one log line.
    void HandleAdFailedToPresent(const AdError& error);
    void HandleAdDidPresent();
    void HandleAdDidDismiss();
    /// The local ad network reports no revenue; its impression event stands in for the paid
    /// event.
    void HandlePaidEvent();

    /// The rewarded interstitial held now, or empty.
    std::shared_ptr<RewardedInterstitialAd> rewardedInterstitialAd;

  protected:
    void onCreate() override;
};

}  // namespace ts
