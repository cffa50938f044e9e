/*
 * Checks what is particular to interstitials: the time they stay on screen, the frequency cap
 * between them, and the suspension of the game while one is up. The fixture tests drive the
 * harness's network directly and read the log of opened and closed events. The last test uses the
 * network inside a real Engine and compares game clock, real clock and routine progress before,
 * during and after the ad.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/adnet/InterstitialAd.h"
#include "engine/adnet/RewardedAd.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "tests/engine/adnet/AdNetworkHarness.h"

namespace ts {
namespace {

class AdNetworkInterstitial : public ::testing::Test, public test::AdNetworkHarness {
  protected:
    // Logs only opened and closed, so the log is still empty when the loaded ad is returned.
    std::shared_ptr<InterstitialAd> loadedAd() {
        auto ad = InterstitialAd::create(network, "inter");
        ad->onOpened.subscribe([this] { seen.push_back("opened"); });
        ad->onClosed.subscribe([this] { seen.push_back("closed"); });
        ad->load(AdRequest{});
        run(0.5);
        return ad;
    }
};

TEST_F(AdNetworkInterstitial, ClosesByItselfAfterItsSecondsOnScreen) {
    auto ad = loadedAd();
    ad->show();
    // One frame short of the five seconds, so the ad is still up and the next frame() closes it.
    // The elapsed time is a sum of frame steps and needs a tolerance; the duration is compared
    // exactly.
    run(5.0 - test::kFrame);
    ASSERT_TRUE(network.showing());
    EXPECT_NEAR(network.showing()->elapsedSeconds, 5.0 - test::kFrame, 1e-9);
    EXPECT_EQ(network.showing()->durationSeconds, 5.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"opened"}));
    frame();
    EXPECT_FALSE(network.showing());
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "closed"}));
}

TEST_F(AdNetworkInterstitial, WatchShowingClosesItAsIfSeenToTheEnd) {
    auto ad = loadedAd();
    ad->show();
    EXPECT_TRUE(network.watchShowing());
    frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_FALSE(network.watchShowing());
}

TEST_F(AdNetworkInterstitial, ClosedHandlerCanLoadTheNextOne) {
    // The game replaces a closed interstitial at once; the next one must load normally.
    std::shared_ptr<InterstitialAd> next;
    auto ad = loadedAd();
    // The handler runs while the ad's own closed event is being delivered, so destroying that ad
    // and starting a load on the same network must both work from inside the event. It runs in
    // frame(), not in closeShowing().
    ad->onClosed.subscribe([&] {
        ad->destroy();
        next = InterstitialAd::create(network, "inter");
        next->load(AdRequest{});
    });
    ad->show();
    ASSERT_TRUE(network.closeShowing());
    frame();
    ASSERT_TRUE(next);
    run(0.5);
    EXPECT_TRUE(next->isLoaded());
    EXPECT_TRUE(next->canShow());
}

// The cap counts from the network's start and from each interstitial's show; a capped show
// fails to show and leaves the ad loaded for a later one.
TEST_F(AdNetworkInterstitial, TheFrequencyCapRefusesShowsTooSoonAndKeepsTheAd) {
    network.setInterstitialCap(60);
    auto ad = loadedAd();
    std::vector<AdErrorCode> refused;
    ad->onFailedToShow.subscribe([&](const AdError& e) { refused.push_back(e.code); });

    // Only the 0.5 s of loading have passed since the network started, far below the cap of 60.
    ad->show();
    frame();
    EXPECT_FALSE(network.showing()) << "within 60 s of the start";
    EXPECT_EQ(refused, std::vector<AdErrorCode>{AdErrorCode::FrequencyCapped});
    EXPECT_TRUE(ad->isLoaded());

    // Brings the network to more than 60 s after its start. The refused ad is shown without a new
    // load.
    run(60);
    ad->show();
    frame();
    ASSERT_TRUE(network.showing());
    ASSERT_TRUE(network.closeShowing());
    frame();

    // The showing used the ad up, so it needs a new load, which finishes within the 50 s below.
    // That wait is too short for the cap, now counted from the last show.
    ad->load(AdRequest{});
    run(50);
    ad->show();
    frame();
    EXPECT_FALSE(network.showing()) << "50 s after the last show";
    EXPECT_EQ(refused.size(), 2u);

    // A cap of 0 switches the limit off, and the ad refused just above can be shown at once.
    network.setInterstitialCap(0);
    ad->show();
    frame();
    EXPECT_TRUE(network.showing()) << "the cap lifted";
}

TEST_F(AdNetworkInterstitial, TheCapLeavesRewardedAdsAlone) {
    network.setInterstitialCap(600);
    auto video = RewardedAd::create(network, "video");
    video->load(AdRequest{});
    run(0.5);
    video->show();
    frame();
    ASSERT_TRUE(network.showing());
    EXPECT_EQ(network.showing()->format, AdFormat::Rewarded);
}

// The engine's own network: while the ad is on screen the game is suspended (no game time, no
// routine), and the ad's five seconds pass in wall time all the same.
TEST(InterstitialInTheEngine, SuspendsTheGameUntilItCloses) {
    Engine engine;
    AdNetwork& ads = engine.state<AdNetwork>();
    // Fill on, no latency and no cap make the load succeed within the three frames below and the
    // show go through right after the start.
    ads.setFill(true);
    ads.setLatency(0);
    ads.setInterstitialCap(0);
    auto ad = InterstitialAd::create(ads, "inter");
    ad->load(AdRequest{});
    engine.runFrames(3);
    ASSERT_TRUE(ad->isLoaded());
    int routineFrames = 0;
    Component& owner = engine.createObject("owner").add<Component>();
    // The counter is passed as an argument, not captured: the coroutine frame keeps its
    // parameters, while captures would die with the temporary lambda at the end of this statement.
    engine.scheduler().start(
        owner,
        [](int& count) -> Routine {
            for (;;) {
                ++count;
                co_await nextFrame();
            }
        }(routineFrames),
        engine.clock());
    // Lets the routine run before its count is taken, so a count that stands still later means it
    // was suspended, not that it never started.
    engine.runFrame();
    const int before = routineFrames;
    const double time = engine.clock().time(), real = engine.clock().realTime();
    ad->show();
    // 240 frames are 4 s at 60 frames a second, so the ad is still up. The clocks are compared
    // exactly because they must not move at all. The 62 frames further down bring the total to
    // 302, just past the 300 that five seconds take.
    engine.runFrames(4 * 60);
    ASSERT_TRUE(ads.showing());
    EXPECT_EQ(engine.clock().time(), time);
    EXPECT_EQ(engine.clock().realTime(), real);
    EXPECT_EQ(routineFrames, before);
    engine.runFrames(60 + 2);
    EXPECT_FALSE(ads.showing());
    engine.runFrames(2);
    EXPECT_GT(engine.clock().realTime(), real);
    EXPECT_GT(routineFrames, before);
}

}  // namespace
}  // namespace ts
