/*
 * Checks when a rewarded ad pays and in which order its events come. A reward is due only if the
 * showing reaches its end, by 15 s of time, by watchShowing() or by auto-watch; closing early
 * gives none. The show callback runs before the onEarnedReward handlers, and the closed event
 * comes last. All of them run when the queue drains, so the tests call run() or frame() before
 * reading the log.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/adnet/RewardedAd.h"
#include "tests/engine/adnet/AdNetworkHarness.h"

namespace ts {
namespace {

class AdNetworkRewarded : public ::testing::Test, public test::AdNetworkHarness {
  protected:
    std::shared_ptr<RewardedAd> loadedAd() {
        auto ad = RewardedAd::create(network, "video");
        ad->onOpened.subscribe([this] { seen.push_back("opened"); });
        // An amount of 25.0 is logged as "25", the text that the expected logs use.
        ad->onEarnedReward.subscribe([this](const Reward& r) {
            seen.push_back(fmt::format("earned {} {}", r.amount, r.type));
        });
        ad->onClosed.subscribe([this] { seen.push_back("closed"); });
        ad->load(AdRequest{});
        run(0.5);
        return ad;
    }
};

// One way for a showing to go: `play` acts after show(), and `expected` is the complete log
// afterwards.
struct WatchCase {
    const char* name;
    bool autoWatch;
    std::function<void(test::AdNetworkHarness&)> play;  // what the player does once it is shown
    std::vector<std::string> expected;
};

TEST_F(AdNetworkRewarded, PaysOnlyWhenWatchedToTheEnd) {
    const std::vector<WatchCase> cases = {
        {"runs its full length",
         false,
         [](auto& h) { h.run(15.0); },
         {"opened", "earned 25 gems", "closed"}},
        {"stops a frame short", false, [](auto& h) { h.run(15.0 - 2 * test::kFrame); }, {"opened"}},
        {"closed early",
         false,
         [](auto& h) {
             h.run(14.0);
             h.network.closeShowing();
             h.frame();
         },
         {"opened", "closed"}},
        {"finished by watchShowing",
         false,
         [](auto& h) {
             h.frame();
             h.network.watchShowing();
             h.frame();
         },
         {"opened", "earned 25 gems", "closed"}},
        {"auto-watched", true, [](auto& h) { h.frame(); }, {"opened", "earned 25 gems", "closed"}},
    };
    for (const WatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness per case, used instead of the fixture's own, so that time, log and the
        // auto-watch setting do not carry over to the next case.
        test::AdNetworkHarness h;
        h.network.setAutoWatch(c.autoWatch);
        auto ad = RewardedAd::create(h.network, "video");
        ad->onOpened.subscribe([&] { h.seen.push_back("opened"); });
        ad->onEarnedReward.subscribe([&](const Reward& r) {
            h.seen.push_back(fmt::format("earned {} {}", r.amount, r.type));
        });
        ad->onClosed.subscribe([&] { h.seen.push_back("closed"); });
        ad->load(AdRequest{});
        h.run(0.5);
        ad->show();
        c.play(h);
        EXPECT_EQ(h.seen, c.expected);
    }
}

TEST_F(AdNetworkRewarded, AutoWatchLeavesNothingOnScreen) {
    network.setAutoWatch(true);
    auto ad = loadedAd();
    ad->show();
    // With auto-watch the showing is over before show() returns, while its events still wait for
    // the next drain.
    EXPECT_FALSE(network.showing());
}

TEST_F(AdNetworkRewarded, ShowCallbackGetsTheRewardOfThatShowingOnly) {
    auto ad = loadedAd();
    int paid = 0;
    ad->show([&](const Reward& r) {
        EXPECT_EQ(r.amount, 25.0);
        EXPECT_EQ(r.type, "gems");
        ++paid;
        seen.push_back("callback");
    });
    network.watchShowing();
    frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "callback", "earned 25 gems", "closed"}));
    ad->load(AdRequest{});
    run(0.5);
    // Shown without a callback this time. The one from the first showing must not be kept, so
    // `paid` stays 1 even though this showing earns a reward as well.
    ad->show();
    network.watchShowing();
    frame();
    EXPECT_EQ(paid, 1);
}

TEST_F(AdNetworkRewarded, TheSameObjectReloadsFromItsRewardHandler) {
    auto ad = loadedAd();
    // The new load starts before the closed event of the same showing is delivered, so closing
    // must not cancel it or reset the ad's state.
    ad->onEarnedReward.subscribe([&](const Reward&) { ad->load(AdRequest{}); });
    ad->onLoaded.subscribe([this] { seen.push_back("loaded"); });
    ad->show();
    network.watchShowing();
    frame();
    EXPECT_TRUE(ad->isLoading());
    run(0.5);
    EXPECT_EQ(seen.back(), "loaded");
    EXPECT_TRUE(ad->canShow());
}

TEST_F(AdNetworkRewarded, ClosedEarlyTheObjectNoLongerReportsLoaded) {
    auto ad = loadedAd();
    ad->show();
    network.closeShowing();
    frame();
    // An early close uses the ad up just as a full showing does, and no new load starts by itself.
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_FALSE(ad->isLoading());
}

}  // namespace
}  // namespace ts
