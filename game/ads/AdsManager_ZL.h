#pragma once
// The ad facade: carries the ad configuration record every ad component reads through
// instance(), survives scene loads and forwards interstitial requests to its ad caller.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ads/AdPosition.h"
#include "game/ads/Adspref.h"
#include "game/ads/BannerType.h"
#include "game/ads/ShowBannerEnum.h"

namespace ts {

class AdsCaller;
class Engine;

class AdsManager_ZL : public Component {
  public:
    /// The registered facade of this engine run; empty before one is created.
    static Ref<AdsManager_ZL>& instance(Engine& engine);

    /// Asks `adCaller` for an interstitial with the same kind (and false); nothing without one.
    void CallInterstitialAd(Adspref adspref, bool oneToOne);

    /// The facade's CallInterstitialAd, skipped when no facade exists (a mode scene run on its
    /// own).
    static void requestInterstitial(Engine& engine, Adspref adspref, bool oneToOne);
    /// The ad caller's request straight, skipped when the facade or its ad caller is missing.
    static void requestThroughCaller(Engine& engine, Adspref adspref, bool tempOneToOne);

    // Configured fields, in declaration order.
    /// Child-directed treatment for interstitial and rewarded requests.
    bool IsForFamily = false;
    /// Carries out interstitial requests.
    Ref<AdsCaller> adCaller;
    /// The application's ad-network identifier; nothing reads it.
    std::string admobAppID;
    /// Ad unit of the standard banner.
    std::string admobBanner;
    /// Ad unit of the large banner.
    std::string admobBigBanner;
    /// Ad unit of the failover banner.
    std::string admobFailoverBanner;
    /// Ad unit of the interstitial.
    std::string admobInterstial;
    /// Ad unit of the rewarded interstitial.
    std::string admobRewardedInterstial;
    /// Ad unit of the rewarded video.
    std::string admobRewarded;
    /// Where the standard banner sits.
    AdPosition adsPosition = AdPosition::Top;
    /// Size kind of the standard banner.
    BannerType bannerType = BannerType::Simple_Banner;
    /// Whether show/hide requests show and hide the banner or destroy it.
    ShowBannerEnum showBanner = ShowBannerEnum::showBanner;
    /// No interstitial from an ad caller when its object becomes active; explicit requests still
    /// show.
    bool wantToSkipFirstAd = false;

  protected:
    void onCreate() override;
};

}  // namespace ts
