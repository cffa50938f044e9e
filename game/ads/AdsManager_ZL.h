#pragma once
// The ad facade: carries the ad configuration record every ad component reads through
// instance(), keeps the screen awake, survives scene loads, and forwards banner requests to the
// ad service, interstitial requests to its ad caller and analytics events to the two channels.
//
// The banner operations work on the ad service's banner slot, not on a banner of their own. A
// destroy leaves the slot holding the destroyed view, so a later show or hide acts on that view
// (which ignores it) until a new banner request replaces it.
#include <array>
#include <string>
#include <string_view>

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
    /// The registered facade; throws MissingComponent when there is none.
    static AdsManager_ZL& require(Engine& engine);

    // Banners (bound to buttons).
    /// Requests a new banner whatever the slot holds and whatever `showBanner` says.
    void ShowMyBanner();
    /// Empty slot: requests a banner. Otherwise shows the view (showBanner) or destroys it.
    void ShowBanner();
    /// Empty slot: nothing. Otherwise hides the view (showBanner) or destroys it.
    void HideBanner();
    /// Destroys the view in the slot, if any; the slot keeps it.
    void DestoryBanner();
    /// hideBanner: nothing. Otherwise shows the view in the slot, or requests one when empty.
    void RequestBanner();
    /// Shows the rewarded interstitial that RewardedInterstitial holds, if it holds one.
    void ShowRewardedInterstitial();

    /// Asks `adCaller` for an interstitial with the same kind (and false); nothing without one.
    void CallInterstitialAd(Adspref adspref, bool oneToOne);

    // Analytics.
    /// Engine custom event `eventName` whose data maps `callingFrom` to `anyValue`.
    void SendAnalytics(const std::string& eventName, const std::string& callingFrom,
                       const std::string& anyValue);
    /// Engine custom event `eventName` without data.
    void SendAnalytics(const std::string& eventName);
    /// SDK design event "<LevelName>:<LevelNum>:Started".
    void LevelStart(const std::string& LevelName, const std::string& LevelNum);
    /// SDK design event "<LevelName>:<LevelNum>:Completed"; the time is not sent.
    void LevelComplete(const std::string& LevelName, float timeInLevel,
                       const std::string& LevelNum);
    /// SDK design event "<LevelName>:<LevelNum>:Failed:<FailReason>".
    void LevelFail(const std::string& LevelName, const std::string& FailReason,
                   const std::string& LevelNum);

    /// The facade's CallInterstitialAd, skipped when no facade exists (a mode scene run on its
    /// own).
    static void requestInterstitial(Engine& engine, Adspref adspref, bool oneToOne);
    /// The ad caller's request straight, skipped when the facade or its ad caller is missing.
    static void requestThroughCaller(Engine& engine, Adspref adspref, bool tempOneToOne);

    // Configured fields, in declaration order. An ad unit id left empty in the scene takes the
    // value of the run's AdSettings when the facade is created.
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
    /// Ad unit of the failover banner; no flow requests one.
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

  private:
    void takeUnsetIdsFromSettings();
    /// The ad service's banner request, or a log line naming `what` when there is no service.
    void requestServiceBanner(const char* what);
};

/// One ad network id of the configuration record: its field name (also its settings key under
/// /ads/units/) and the facade's field.
struct AdIdField {
    std::string_view name;
    std::string AdsManager_ZL::*field;
};
/// The ids in declaration order: the one list the settings, the facade's defaults and its
/// registration go through.
inline constexpr std::array<AdIdField, 7> kAdIdFields{{
    {"admobAppID", &AdsManager_ZL::admobAppID},
    {"admobBanner", &AdsManager_ZL::admobBanner},
    {"admobBigBanner", &AdsManager_ZL::admobBigBanner},
    {"admobFailoverBanner", &AdsManager_ZL::admobFailoverBanner},
    {"admobInterstial", &AdsManager_ZL::admobInterstial},
    {"admobRewardedInterstial", &AdsManager_ZL::admobRewardedInterstial},
    {"admobRewarded", &AdsManager_ZL::admobRewarded},
}};

}  // namespace ts
