// The rewarded interstitial: loaded at initialisation, shown from its button, paid with
// "InterstitialWatches" and replaced; a failed load is never retried; a dismissal keeps the ad.
#include "game/ads/RewardedInterstitial.h"
#include "game/ads/RewardedInterstitialAdCaller.h"
#include "tests/game/ads/AdsFixture.h"

namespace ts::test {
namespace {

// Follows the rewarded interstitial from its button to the payout. SetUp() builds the ads and a
// button whose events land in record; initialise() then triggers the first load, so a test that
// wants it to fail turns the fill off beforehand. From there a press, the simulated watch or
// close, and the passing of time drive the ad, and the tests read the outcome from the record, the
// log, the held ad and the number of loads.
class RewardedInterstitialTest : public AdsTest {
  protected:
    void SetUp() override {
        buildAds();
        buttonObject = &engine().createObject("GemsButton");
        button = &addInterButton(*buttonObject, record);
    }
    SceneObject* buttonObject = nullptr;
    RewardedInterstitialAdCaller* button = nullptr;
    EventRecord record;
};

TEST_F(RewardedInterstitialTest, AWatchedAdPaysAndTheNextOneIsLoaded) {
    initialise();
    // This handle to the first ad is kept so that it can still be compared after the holder has
    // moved on to the next one.
    auto first = holder->rewardedInterstitialAd;
    ASSERT_TRUE(first);
    EXPECT_TRUE(adsRoot->isKept());
    button->CallRewardedInterstitial();
    // The press leaves the button's object as the callback target.
    EXPECT_EQ(RewardedInterstitial::callBackObject(engine()).get(), buttonObject);
    EXPECT_EQ(engine().state<Ping>().startedCount(), 0u);  // no probe
    run(0.1);
    EXPECT_TRUE(logged("Rewarded interstitial ad has presented."));
    EXPECT_TRUE(logged("Rewarded interstitial ad has received a paid event."));
    ASSERT_TRUE(network().watchShowing());
    engine().runFrame();
    EXPECT_EQ(record.events, std::vector<std::string>{"inter success"});
    EXPECT_TRUE(logged("Set rewarded here for index 0"));
    EXPECT_TRUE(first->isDestroyed());
    // The destroyed ad stays held until the next one has loaded.
    EXPECT_EQ(holder->rewardedInterstitialAd, first);
    // One load came from the initialisation and one from the payout. The count is read before the
    // latency has passed, while the new ad is still on its way.
    EXPECT_EQ(loadsOf(AdFormat::RewardedInterstitial), 2u);
    run(kLatency + 0.05);
    EXPECT_NE(holder->rewardedInterstitialAd, first);
    EXPECT_TRUE(holder->rewardedInterstitialAd->isLoaded());
}

TEST_F(RewardedInterstitialTest, ADismissalOnlyLogsAndTheSameAdStaysHeld) {
    initialise();
    auto ad = holder->rewardedInterstitialAd;
    button->CallRewardedInterstitial();
    run(0.1);
    ASSERT_TRUE(network().closeShowing());
    engine().runFrame();
    EXPECT_TRUE(logged("Rewarded interstitial ad has dismissed presentation."));
    EXPECT_TRUE(record.events.empty());
    // Unlike a payout, a dismissal leaves the holder with the same ad, so the next press finds a
    // used one.
    EXPECT_EQ(holder->rewardedInterstitialAd, ad);
    // Shown once, it is used up: showing it again fails to present.
    button->CallRewardedInterstitial();
    engine().runFrame();
    EXPECT_TRUE(logged("Rewarded interstitial ad has failed to present."));
    EXPECT_TRUE(record.events.empty());
}

TEST_F(RewardedInterstitialTest, AFailedLoadIsNeverRetriedAndThePressDoesNothing) {
    network().setFill(false);
    initialise();
    // The fill comes back before the wait, so a retry within it would succeed and show up as a
    // held ad and a second load.
    network().setFill(true);
    run(5);
    EXPECT_FALSE(holder->rewardedInterstitialAd);
    EXPECT_EQ(loadsOf(AdFormat::RewardedInterstitial), 1u);
    button->CallRewardedInterstitial();
    run(0.5);
    EXPECT_FALSE(network().showing());
    EXPECT_TRUE(record.events.empty());
}

TEST_F(RewardedInterstitialTest, NoNetworkAtThePressFailsTheButton) {
    initialise();
    engine().app().setReachability(Reachability::NotReachable);
    button->CallRewardedInterstitial();
    // The failure arrives within the press itself; no frame is run before the check.
    EXPECT_EQ(record.events, std::vector<std::string>{"inter failed"});
    EXPECT_TRUE(logged("No, Network Available"));
    // The target is still empty, so a press without a network does not register its button.
    EXPECT_FALSE(RewardedInterstitial::callBackObject(engine()));
}

TEST_F(RewardedInterstitialTest, TheRequestSetsTheChildDirectedTag) {
    // Both values run against the same holder: the tag follows the facade's flag at each request
    // and is not fixed by the first one.
    for (bool family : {true, false}) {
        facade->IsForFamily = family;
        holder->RequestRewardedInterstitial();
        // The request is recorded as soon as it is made, so the newest entry can be read without
        // running time.
        EXPECT_EQ(network().loads().back().format, AdFormat::RewardedInterstitial);
        EXPECT_EQ(network().loads().back().configuration,
                  RequestConfiguration::forChildren(family));
    }
}

}  // namespace
}  // namespace ts::test
