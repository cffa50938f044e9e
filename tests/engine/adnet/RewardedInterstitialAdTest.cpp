/*
 * Checks the rewarded interstitial through its static load and its reward callback: the callback
 * runs between the impression and the closed event, an early close skips it, and destroying the ad
 * inside it drops what would follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/adnet/RewardedInterstitialAd.h"
#include "tests/engine/adnet/AdNetworkHarness.h"

namespace ts {
namespace {

class AdNetworkRewardedInterstitial : public ::testing::Test, public test::AdNetworkHarness {
  protected:
    // The load callback writes to the local `held` by reference, which works because run()
    // delivers the result before this method returns. The handlers are attached after loading, so
    // the log holds only events of the showing.
    std::shared_ptr<RewardedInterstitialAd> loadedAd() {
        std::shared_ptr<RewardedInterstitialAd> held;
        RewardedInterstitialAd::load(
            network, "ri", AdRequest{},
            [&](std::shared_ptr<RewardedInterstitialAd> ad, const std::optional<AdError>& error) {
                EXPECT_FALSE(error);
                held = std::move(ad);
            });
        run(0.5);
        EXPECT_TRUE(held);
        held->onOpened.subscribe([this] { seen.push_back("opened"); });
        held->onImpression.subscribe([this] { seen.push_back("impression"); });
        held->onClosed.subscribe([this] { seen.push_back("closed"); });
        held->onFailedToShow.subscribe([this](const AdError&) { seen.push_back("show failed"); });
        return held;
    }
};

TEST_F(AdNetworkRewardedInterstitial, PresentationEventsSurroundTheReward) {
    auto ad = loadedAd();
    ad->show([this](const Reward& r) { seen.push_back("reward " + r.type); });
    // The full length of the showing, so the ad ends and pays without further help.
    run(15.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "impression", "reward gems", "closed"}));
}

TEST_F(AdNetworkRewardedInterstitial, DismissedEarlyPaysNothingAndStaysHeldButUsedUp) {
    auto ad = loadedAd();
    ad->show([this](const Reward&) { seen.push_back("reward"); });
    run(3.0);
    network.closeShowing();
    frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "impression", "closed"}));
    // The caller still holds the object, but its ad is spent and a new load is needed before
    // another show.
    EXPECT_FALSE(ad->isLoaded());
}

TEST_F(AdNetworkRewardedInterstitial, DestroyedInItsRewardCallbackItFiresNoMore) {
    // The game destroys the ad when it pays and loads a new one; the old one then stays quiet.
    auto ad = loadedAd();
    // By the time this runs, the showing has ended and only the closed event is still to come.
    // Destroying the ad here must drop that event without disturbing the callback that is running.
    ad->show([&](const Reward&) {
        seen.push_back("reward");
        ad->destroy();
    });
    network.watchShowing();
    frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "impression", "reward"}));
}

}  // namespace
}  // namespace ts
