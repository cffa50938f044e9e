// The ad service: nothing before initialisation, the completion steps, the three ads' lives in
// their slots, the banner failure rule and the rewarded video's messages.
#include "game/ads/IntitializeAdmob.h"
#include "game/save/PrefKeys.h"
#include "tests/game/ads/AdsFixture.h"

namespace ts::test {
namespace {

using ServiceTest = AdsTest;

TEST_F(ServiceTest, AnswersFalseAndLoadsNothingBeforeInitialisation) {
    buildAds();
    EXPECT_FALSE(service->IsInitialized);
    EXPECT_FALSE(service->HasAdmobInterstialAvaible());
    EXPECT_FALSE(service->HasRewardedAvaiable());
    service->RequestBanner();
    facade->ShowMyBanner();
    run(3);
    EXPECT_EQ(network().loadCount(), 0u);
    EXPECT_FALSE(logged("Requested "));
    EXPECT_FALSE(slots().interstitial);
    EXPECT_FALSE(slots().rewardedAd);
    EXPECT_FALSE(slots().bannerView);
}

TEST_F(ServiceTest, CompletionLoadsEachAdThenStartsTheBannerASecondLater) {
    for (bool family : {false, true}) {
        SCOPED_TRACE(family);
        boot();
        AdsShape shape;
        shape.IsForFamily = family;
        buildAds(shape);
        service->CallAds();
        runUntil([&] { return service->IsInitialized; }, 3);
        const auto& loads = network().loads();
        ASSERT_EQ(loads.size(), 3u);
        EXPECT_EQ(loads[0].format, AdFormat::Interstitial);
        EXPECT_EQ(loads[0].unitId, "unit-interstitial");
        EXPECT_EQ(loads[1].format, AdFormat::Rewarded);
        EXPECT_EQ(loads[1].unitId, "unit-rewarded");
        EXPECT_EQ(loads[2].format, AdFormat::RewardedInterstitial);
        EXPECT_EQ(loads[2].unitId, "unit-rewarded-interstitial");
        const auto tag = RequestConfiguration::forChildren(family);
        for (const auto& l : loads) EXPECT_EQ(l.configuration, tag);
        // The banner waits a second of scaled time and goes out under the last configuration.
        run(0.95);
        EXPECT_EQ(loadsOf(AdFormat::Banner), 0u);
        run(0.1);
        ASSERT_EQ(loadsOf(AdFormat::Banner), 1u);
        EXPECT_EQ(network().loads().back().unitId, "unit-banner");
        EXPECT_EQ(network().loads().back().configuration, tag);
        EXPECT_EQ(count("Requested "), 1u);
        EXPECT_FALSE(service->BannerAdLoaded);
        run(kLatency + 0.05);
        EXPECT_TRUE(service->BannerAdLoaded);
        EXPECT_TRUE(logged("Handle banner AdLoaded event received"));
        EXPECT_TRUE(slots().bannerView->isLoaded());
        run(5);
        EXPECT_EQ(loadsOf(AdFormat::Banner), 1u);  // the sequence has ended
    }
}

TEST_F(ServiceTest, WithoutARewardedInterstitialHolderTheCompletionStopsShortOfInitialised) {
    AdsShape shape;
    shape.holder = false;
    buildAds(shape);
    service->CallAds();
    run(3);
    EXPECT_FALSE(service->IsInitialized);
    EXPECT_EQ(count("no RewardedInterstitial is registered: the rewarded-interstitial holder is "
                    "missing"),
              1u);
    EXPECT_EQ(loadsOf(AdFormat::Interstitial), 1u);
    EXPECT_EQ(loadsOf(AdFormat::Rewarded), 1u);
    EXPECT_EQ(loadsOf(AdFormat::Banner), 0u);
    EXPECT_FALSE(service->HasAdmobInterstialAvaible());
}

TEST_F(ServiceTest, EachCallAdsCompletesAgainAndReplacesTheSlots) {
    buildAds();
    initialise();
    run(2);
    auto interstitial = slots().interstitial;
    auto rewarded = slots().rewardedAd;
    auto banner = slots().bannerView;
    service->CallAds();
    run(3);
    EXPECT_NE(slots().interstitial, interstitial);
    EXPECT_NE(slots().rewardedAd, rewarded);
    EXPECT_FALSE(interstitial->isDestroyed());
    EXPECT_EQ(loadsOf(AdFormat::RewardedInterstitial), 2u);
    // The second banner sequence finds the slot set and ends at once.
    EXPECT_EQ(slots().bannerView, banner);
    EXPECT_EQ(loadsOf(AdFormat::Banner), 1u);
}

TEST_F(ServiceTest, QueriesWhileTheInterstitialLoadsEachStartANewOne) {
    buildAds();
    service->CallAds();
    runUntil([&] { return service->IsInitialized; }, 3);
    auto first = slots().interstitial;
    std::vector<std::shared_ptr<InterstitialAd>> seen{first};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(service->HasAdmobInterstialAvaible());
        seen.push_back(slots().interstitial);
    }
    EXPECT_EQ(loadsOf(AdFormat::Interstitial), 4u);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]);
    for (const auto& ad : seen) EXPECT_FALSE(ad->isDestroyed());
    run(kLatency + 0.05);
    EXPECT_TRUE(service->HasAdmobInterstialAvaible());
    EXPECT_EQ(loadsOf(AdFormat::Interstitial), 4u);
}

TEST_F(ServiceTest, AClosedInterstitialIsDestroyedAndReplaced) {
    buildAds();
    initialise();
    ASSERT_TRUE(service->HasAdmobInterstialAvaible());
    auto shown = slots().interstitial;
    service->ShowAdmobInterstialAd();
    run(0.1);
    EXPECT_TRUE(showing(AdFormat::Interstitial));
    EXPECT_TRUE(logged("HandleAdOpened event received"));
    run(5);
    EXPECT_FALSE(network().showing());
    EXPECT_TRUE(shown->isDestroyed());
    EXPECT_NE(slots().interstitial, shown);
    EXPECT_EQ(count("HandleAdClosed event received"), 1u);
    run(kLatency + 0.05);
    EXPECT_TRUE(slots().interstitial->isLoaded());
    EXPECT_EQ(count("HandleAdLoaded event received"), 2u);
}

TEST_F(ServiceTest, AnInterstitialThatFailsIsReplacedAtTheNextQuery) {
    buildAds();
    network().setFill(false);
    initialise();
    EXPECT_TRUE(
        logged("HandleFailedToReceiveAd event received with message: No fill for ad unit "
               "'unit-interstitial'."));
    auto failed = slots().interstitial;
    network().setFill(true);
    EXPECT_FALSE(service->HasAdmobInterstialAvaible());
    EXPECT_NE(slots().interstitial, failed);
}

class RewardedVideoTest : public AdsTest {
  protected:
    void SetUp() override {
        buildAds();
        initialise();
        button = &engine().createObject("RewardButton");
        addVideoButton(*button, record);
        WatchRewardedVideoAd::callBackObject(engine()) = Ref<SceneObject>(button);
    }
    SceneObject* button = nullptr;
    EventRecord record;
};

TEST_F(RewardedVideoTest, APaidVideoSucceedsThenFailsAndReloadsTheSameObject) {
    auto ad = slots().rewardedAd;
    ASSERT_TRUE(service->HasRewardedAvaiable());
    service->ShowRewardedAds();
    run(0.1);
    EXPECT_TRUE(logged("HandleRewardBasedVideoOpened event received"));
    ASSERT_TRUE(network().watchShowing());
    engine().runFrame();
    EXPECT_EQ(record.events, (std::vector<std::string>{"success", "failed"}));
    EXPECT_TRUE(logged("Set rewarded here for index 0"));
    EXPECT_TRUE(logged("HandleRewardBasedVideoRewarded event received for 10 coins"));
    EXPECT_TRUE(logged("HandleRewardBasedVideoClosed event received"));
    EXPECT_EQ(slots().rewardedAd, ad);
    EXPECT_TRUE(ad->isLoading());
    EXPECT_EQ(loadsOf(AdFormat::Rewarded), 2u);
    run(kLatency + 0.05);
    EXPECT_TRUE(service->HasRewardedAvaiable());
    EXPECT_EQ(slots().rewardedAd, ad);
}

TEST_F(RewardedVideoTest, AVideoClosedEarlyOnlyFailsAndIsReplacedAtTheNextQuery) {
    auto ad = slots().rewardedAd;
    service->ShowRewardedAds();
    run(0.1);
    ASSERT_TRUE(network().closeShowing());
    engine().runFrame();
    EXPECT_EQ(record.events, std::vector<std::string>{"failed"});
    EXPECT_FALSE(ad->isLoading());
    EXPECT_EQ(loadsOf(AdFormat::Rewarded), 1u);
    EXPECT_FALSE(service->HasRewardedAvaiable());
    EXPECT_NE(slots().rewardedAd, ad);
}

TEST_F(RewardedVideoTest, AFailedLoadTellsTheCallbackObject) {
    network().setFill(false);
    service->CallRewardBasedVideo();
    run(kLatency + 0.05);
    EXPECT_EQ(record.events, std::vector<std::string>{"failed"});
    EXPECT_TRUE(
        logged("HandleRewardBasedVideoFailedToLoad event received with message: No fill "
               "for ad unit 'unit-rewarded'."));
}

TEST_F(RewardedVideoTest, ADestroyedCallbackObjectHearsNothingAndTheServiceGoesOn) {
    engine().destroy(*button);
    engine().runFrame();
    network().setFill(false);
    service->CallRewardBasedVideo();
    run(kLatency + 0.05);
    EXPECT_TRUE(record.events.empty());
    EXPECT_TRUE(
        logged("HandleRewardBasedVideoFailedToLoad event received with message: No fill "
               "for ad unit 'unit-rewarded'."));
}

// ---------------------------------------------------------------- banner failure rule

TEST_F(ServiceTest, OnlyTheFirstFailureOfARunIsRetried) {
    const struct {
        int stored;
        std::size_t requests;
        std::vector<std::string> counts;
    } cases[] = {
        {0, 2, {"Failed to load here 1", "Failed to load here 2"}},
        {1, 1, {"Failed to load here 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        boot();
        engine().prefs().setInt(keys::Banner, c.stored);
        network().setFill(false);
        buildAds();
        initialise();
        run(4);
        EXPECT_EQ(loadsOf(AdFormat::Banner), c.requests);
        EXPECT_EQ(engine().prefs().getInt(keys::Banner), 2);
        std::vector<std::string> counts;
        for (const auto& l : lines)
            if (l.rfind("Failed to load here ", 0) == 0) counts.push_back(l);
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(count("zumbra GD "), c.requests);
        EXPECT_EQ(count("HandleFailedToReceiveAd event received with message: No fill for ad unit "
                        "'unit-banner'."),
                  c.requests);
        // Failed views stay on the network's screen.
        EXPECT_EQ(network().banners().size(), c.requests);
        // A banner that loads ends the run of failures.
        network().setFill(true);
        facade->ShowMyBanner();
        run(kLatency + 0.05);
        EXPECT_EQ(engine().prefs().getInt(keys::Banner), 0);
    }
}

TEST_F(ServiceTest, TheFailureLinesComeInOrderAroundTheRetry) {
    network().setFill(false);
    buildAds();
    initialise();
    runUntil([&] { return loadsOf(AdFormat::Banner) == 1; }, 2);
    lines.clear();
    run(kLatency + 0.05);
    const std::vector<std::string> expected{
        "zumbra GD ", "Failed to load here 1", "Requested ",
        "HandleFailedToReceiveAd event received with message: No fill for ad unit 'unit-banner'."};
    EXPECT_EQ(lines, expected);
}

TEST_F(ServiceTest, AnOpenedBannerResetsTheFailureCount) {
    buildAds();
    initialise();
    run(2);
    engine().prefs().setInt(keys::Banner, 5);
    slots().bannerView->click();
    engine().runFrame();
    EXPECT_EQ(engine().prefs().getInt(keys::Banner), 0);
    EXPECT_TRUE(logged("HandleAdOpened event received"));
    EXPECT_TRUE(logged("HandleAdClosed event received"));
}

TEST_F(ServiceTest, WithHideBannerTheSequenceChecksOnAndNeverRequests) {
    AdsShape shape;
    shape.showBanner = ShowBannerEnum::hideBanner;
    buildAds(shape);
    initialise();
    run(20);
    EXPECT_EQ(loadsOf(AdFormat::Banner), 0u);
    EXPECT_EQ(engine().scheduler().countOf(*service), 1);
}

TEST_F(ServiceTest, TheBannerSizeFollowsTheSizeKind) {
    const struct {
        BannerType type;
        AdSize size;
    } cases[] = {
        {BannerType::Simple_Banner, AdSize::standard()},
        {BannerType::Smart_Banner, AdSize::smart()},
        {BannerType::Adaptive_Banner, AdSize::adaptive(1280)},
        {static_cast<BannerType>(0), AdSize::smart()},
        {static_cast<BannerType>(9), AdSize::smart()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        boot();
        AdsShape shape;
        shape.bannerType = c.type;
        buildAds(shape);
        facade->adsPosition = AdPosition::BottomLeft;
        initialise();
        run(1.1);
        ASSERT_TRUE(slots().bannerView);
        EXPECT_EQ(slots().bannerView->size(), c.size);
        EXPECT_EQ(slots().bannerView->position(), AdPosition::BottomLeft);
    }
}

TEST_F(ServiceTest, ANewEngineRunStartsWithEmptySlots) {
    buildAds();
    initialise();
    run(2);
    ASSERT_TRUE(slots().bannerView);
    boot();
    EXPECT_FALSE(IntitializeAdmob::_instance(engine()));
    EXPECT_FALSE(slots().bannerView);
    EXPECT_FALSE(slots().interstitial);
    EXPECT_FALSE(WatchRewardedVideoAd::callBackObject(engine()));
}

}  // namespace
}  // namespace ts::test
