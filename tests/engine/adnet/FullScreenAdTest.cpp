/*
 * Runs one set of tests over the three full-screen ad kinds, so that loading, showing, closing and
 * destroying behave alike in all of them. An ad goes from load() through a latency to loaded, then
 * show() uses it up and occupies the network's single screen slot until it closes. State such as
 * isLoaded() and showing() changes inside show(), while the events wait for the main-loop queue to
 * drain. The tests check the two separately, through the getters and through the `seen` log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/adnet/FullScreenAd.h"
#include "engine/adnet/InterstitialAd.h"
#include "engine/adnet/RewardedAd.h"
#include "engine/adnet/RewardedInterstitialAd.h"
#include "tests/engine/adnet/AdNetworkHarness.h"

namespace ts {
namespace {

using test::AdNetworkHarness;

// What the three full-screen kinds share, run against each of them.
template <class Ad>
class AdNetworkFullScreen : public ::testing::Test, public AdNetworkHarness {
  protected:
    // Logs every event under a fixed text, with the message added for failures, so one vector
    // comparison checks both which events came and their order.
    std::shared_ptr<Ad> make(const std::string& unit = "unit-1") {
        auto ad = Ad::create(network, unit);
        ad->onLoaded.subscribe([this] { seen.push_back("loaded"); });
        ad->onFailedToLoad.subscribe(
            [this](const AdError& e) { seen.push_back("load failed: " + e.message); });
        ad->onOpened.subscribe([this] { seen.push_back("opened"); });
        ad->onImpression.subscribe([this] { seen.push_back("impression"); });
        ad->onClosed.subscribe([this] { seen.push_back("closed"); });
        ad->onFailedToShow.subscribe(
            [this](const AdError& e) { seen.push_back("show failed: " + e.message); });
        return ad;
    }
    // Clears the log after loading, so expectations begin with what show() causes. This also wipes
    // entries left by ads made earlier in the same test.
    std::shared_ptr<Ad> loaded(const std::string& unit = "unit-1") {
        auto ad = make(unit);
        ad->load(AdRequest{});
        run(0.5);
        seen.clear();
        return ad;
    }
    // Hides the one difference between the kinds: a rewarded interstitial is given a reward
    // callback here, the others are shown without arguments. The untaken branch is not
    // instantiated, so each kind needs only its own form of show().
    static void show(Ad& ad) {
        if constexpr (std::is_same_v<Ad, RewardedInterstitialAd>)
            ad.show([](const Reward&) {});
        else
            ad.show();
    }
};

using FullScreenKinds = ::testing::Types<InterstitialAd, RewardedAd, RewardedInterstitialAd>;
TYPED_TEST_SUITE(AdNetworkFullScreen, FullScreenKinds);

TYPED_TEST(AdNetworkFullScreen, LoadCompletesAfterTheLatencyOnTheMainLoop) {
    // The fixture is a template, so its members belong to a dependent base and are found only
    // through `this->`.
    auto ad = this->make();
    ad->load(AdRequest{});
    EXPECT_TRUE(ad->isLoading());
    // Stops two frames before the latency ends. The two advance() calls then finish the load in
    // the network without draining the queue, which separates the moment the result is ready from
    // the moment the ad and its handlers learn of it.
    this->run(0.5 - 2 * test::kFrame);
    EXPECT_TRUE(this->seen.empty());
    EXPECT_FALSE(ad->isLoaded());
    this->network.advance(test::kFrame);
    this->network.advance(test::kFrame);
    EXPECT_TRUE(this->seen.empty()) << "handed over, but nothing runs before the queue drains";
    this->queue.drain();
    EXPECT_EQ(this->seen, (std::vector<std::string>{"loaded"}));
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_FALSE(ad->isLoading());
    EXPECT_TRUE(ad->canShow());
}

TYPED_TEST(AdNetworkFullScreen, FillOffFailsTheLoadWithAText) {
    this->network.setFill(false);
    auto ad = this->make("unit-x");
    ad->load(AdRequest{});
    this->run(0.5);
    EXPECT_EQ(this->seen, (std::vector<std::string>{"load failed: No fill for ad unit 'unit-x'."}));
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_FALSE(ad->canShow());
}

TYPED_TEST(AdNetworkFullScreen, StaticLoadHandsOverTheAdOrTheError) {
    std::vector<std::pair<bool, std::string>> results;
    // The ad parameter is `auto` because its pointer type differs per kind. Each result is stored
    // as whether an ad came and the error text, so an ad together with an error would show up as
    // well.
    const auto callback = [&](auto ad, const std::optional<AdError>& error) {
        results.emplace_back(ad != nullptr, error ? error->message : "");
        if (ad) {
            EXPECT_TRUE(ad->isLoaded());
        }
    };
    TypeParam::load(this->network, "unit-a", AdRequest{}, callback);
    // The first load is still pending here and succeeds all the same, so fill is decided when
    // load() is called, not when the result arrives.
    this->network.setFill(false);
    TypeParam::load(this->network, "unit-b", AdRequest{}, callback);
    // Fill is off here too, yet the error names the empty id: the request is checked before fill
    // is considered.
    TypeParam::load(this->network, "", AdRequest{}, callback);
    EXPECT_TRUE(results.empty());
    this->run(0.5);
    EXPECT_EQ(results, (std::vector<std::pair<bool, std::string>>{
                           {true, ""},
                           {false, "No fill for ad unit 'unit-b'."},
                           {false, "Invalid ad request: the ad unit id is empty."}}));
}

TYPED_TEST(AdNetworkFullScreen, ShowOpensOnTheNextDrainAndUsesTheAdUp) {
    auto ad = this->loaded();
    this->show(*ad);
    EXPECT_TRUE(this->seen.empty()) << "events never run inside show()";
    ASSERT_TRUE(this->network.showing());
    EXPECT_EQ(this->network.showing()->format, ad->format());
    EXPECT_EQ(this->network.showing()->unitId, "unit-1");
    // The ad is used up as soon as it is shown, before any event has run.
    EXPECT_FALSE(ad->isLoaded());
    this->queue.drain();
    EXPECT_EQ(this->seen, (std::vector<std::string>{"opened", "impression"}));
    this->seen.clear();
    // This show is refused, since the ad is already used up and still on screen. Only the start of
    // the message is checked, because either reason could be named.
    this->show(*ad);
    this->queue.drain();
    EXPECT_EQ(this->seen.size(), 1u);
    EXPECT_NE(this->seen[0].find("show failed:"), std::string::npos) << this->seen[0];
}

TYPED_TEST(AdNetworkFullScreen, ShowBeforeLoadFailsToShow) {
    auto ad = this->make("unit-n");
    this->show(*ad);
    this->queue.drain();
    ASSERT_EQ(this->seen.size(), 1u);
    EXPECT_EQ(this->seen[0], "show failed: The " + std::string(toString(ad->format())) +
                                 " ad for unit 'unit-n' is not loaded.");
    EXPECT_FALSE(this->network.showing());
}

TYPED_TEST(AdNetworkFullScreen, AtMostOneFullScreenAdShows) {
    auto first = this->loaded("first");
    auto second = this->loaded("second");
    EXPECT_TRUE(second->canShow());
    this->show(*first);
    // canShow() depends on the whole network: the second ad is still loaded but has to wait for
    // the slot.
    EXPECT_FALSE(second->canShow());
    this->show(*second);
    this->queue.drain();
    ASSERT_EQ(this->seen.size(), 3u);
    // rfind() with position 0 tests for a prefix. Entries 0 and 1 are the first ad's "opened" and
    // "impression".
    EXPECT_EQ(this->seen[2].rfind("show failed: Another full-screen ad", 0), 0u) << this->seen[2];
    EXPECT_EQ(this->network.showing()->unitId, "first");
    EXPECT_TRUE(second->isLoaded()) << "a refused show keeps the ad";

    ASSERT_TRUE(this->network.closeShowing());
    // The slot is free as soon as closeShowing() returns, before the closed event has been
    // delivered.
    EXPECT_TRUE(second->canShow());
    this->show(*second);
    EXPECT_EQ(this->network.showing()->unitId, "second");
}

TYPED_TEST(AdNetworkFullScreen, CloseShowingEndsItWithAClosedEvent) {
    auto ad = this->loaded();
    EXPECT_FALSE(this->network.closeShowing()) << "nothing showing yet";
    this->show(*ad);
    this->frame();
    EXPECT_TRUE(this->network.closeShowing());
    EXPECT_FALSE(this->network.showing());
    this->queue.drain();
    EXPECT_EQ(this->seen, (std::vector<std::string>{"opened", "impression", "closed"}));
}

TYPED_TEST(AdNetworkFullScreen, DestroyedAdToleratesEveryCallAndFiresNothing) {
    // Covers the two moments at which destroy() has something to drop: a load under way, and a
    // showing whose opened and impression events are still queued.
    auto loading = this->make("loading");
    loading->load(AdRequest{});
    loading->destroy();
    auto showing = this->loaded("showing");
    this->show(*showing);
    showing->destroy();
    EXPECT_FALSE(this->network.showing()) << "a destroyed ad leaves the screen";

    for (auto* ad : {loading.get(), showing.get()}) {
        ad->load(AdRequest{});
        this->show(*ad);
        ad->destroy();
        EXPECT_TRUE(ad->isDestroyed());
        EXPECT_FALSE(ad->isLoaded());
        EXPECT_FALSE(ad->canShow());
    }
    this->run(1.0);
    // The streamed front() is evaluated only when the check fails, so it never touches an empty
    // log.
    EXPECT_TRUE(this->seen.empty()) << this->seen.front();
}

TYPED_TEST(AdNetworkFullScreen, ANewLoadReplacesOneUnderWay) {
    auto ad = this->make();
    ad->load(AdRequest{});
    // With a latency of 0.5 s, the first load would end at 0.5 and the second ends at 0.75. The
    // checks fall at 0.55, where only a result of the first could have come, and at 0.8.
    this->run(0.25);
    ad->load(AdRequest{});
    this->run(0.3);
    EXPECT_TRUE(this->seen.empty()) << "the first result is dropped";
    this->run(0.25);
    EXPECT_EQ(this->seen, (std::vector<std::string>{"loaded"}));
}

TYPED_TEST(AdNetworkFullScreen, AdsOutlivingTheirNetworkIgnoreCalls) {
    auto harness = std::make_unique<AdNetworkHarness>();
    auto ad = TypeParam::create(harness->network, "orphan");
    ad->load(AdRequest{});
    harness->run(0.5);
    // The ad must really be loaded before its network goes, so that canShow() turns false because
    // of the missing network and not for want of an ad.
    ASSERT_TRUE(ad->isLoaded());
    harness.reset();
    EXPECT_FALSE(ad->canShow());
    ad->load(AdRequest{});
    this->show(*ad);
    ad->destroy();
    EXPECT_TRUE(ad->isDestroyed());
}

}  // namespace
}  // namespace ts
