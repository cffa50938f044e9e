/*
 * Drives the ad network through requests, simulated time and queue drains, and checks when, in
 * what order and on which thread the results arrive. With engine time, a request falls due as
 * advance() adds up seconds, and its callback runs when the attached queue is drained, or inside
 * advance() when no queue is attached. With wallClock set, a worker thread times the results, yet
 * handlers still run on the thread that drains or advances. Queues are declared before the
 * networks attached to them, so they are destroyed after them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/adnet/AdNetwork.h"
#include "engine/adnet/BannerView.h"
#include "engine/adnet/InterstitialAd.h"
#include "engine/adnet/RewardedAd.h"
#include "engine/core/Engine.h"
#include "tests/engine/adnet/AdNetworkHarness.h"

namespace ts {
namespace {

// Inherits the harness, so tests use network, queue, frame() and run() directly. Each test gets a
// new network with testConfig(): 0.5 s latency and 5 s interstitials.
class AdNetworkBasics : public ::testing::Test, public test::AdNetworkHarness {};

// Fills (true) and no-fills (false) of `n` loads in request order.
std::vector<bool> fillPattern(const AdNetworkConfig& config, int n) {
    // A network of its own makes the draws start from config.seed on every call, which is what
    // lets callers compare two patterns.
    test::AdNetworkHarness h(config);
    std::vector<bool> fills;
    for (int i = 0; i < n; ++i) {
        // The local handle goes away at the end of each pass, but the handlers still have to run
        // later: callers rely on one entry per load.
        auto ad = InterstitialAd::create(h.network, "u");
        ad->onLoaded.subscribe([&] { fills.push_back(true); });
        ad->onFailedToLoad.subscribe([&](const AdError&) { fills.push_back(false); });
        ad->load(AdRequest{});
    }
    // All loads share one latency and fall due together, so entries land in request order. At 0.5
    // s this is 30 frames.
    h.run(config.latencySeconds);
    return fills;
}

TEST(AdNetwork, EngineStateGivesADefaultNetworkOnEngineTime) {
    Engine engine;
    AdNetwork& network = engine.state<AdNetwork>();
    EXPECT_FALSE(network.config().wallClock);
    EXPECT_EQ(network.config().interstitialSeconds, 5.0);
    EXPECT_EQ(network.config().rewardedSeconds, 15.0);
    network.attach(engine.mainQueue());
    int completions = 0;
    network.initialize([&](InitStatus status) {
        EXPECT_TRUE(status.ready);
        ++completions;
    });
    // The loop never drains the queue itself; the completion arrives through runFrame(). advance()
    // is given the real delta the clock holds before that frame runs.
    for (int i = 0; i < 70; ++i) {
        network.advance(engine.clock().realDelta());
        engine.runFrame();
    }
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(network.isInitialized());

    Engine relaunched;
    EXPECT_FALSE(relaunched.state<AdNetwork>().isInitialized())
        << "a new engine starts from nothing";
}

// Overlapping calls keep their own due times. The first is due at 0.5 s (frame 30) and the second,
// made at 0.25 s, at 0.75 s (frame 45).
TEST_F(AdNetworkBasics, InitializeCompletesAfterTheLatencyEachTimeItIsCalled) {
    std::vector<int> completions;
    network.initialize([&](InitStatus) { completions.push_back(1); });
    run(0.25);
    network.initialize([&](InitStatus) { completions.push_back(2); });
    // 15 frames have passed and this adds 14, stopping one frame short of the first due time.
    run(0.25 - test::kFrame);
    EXPECT_FALSE(network.isInitialized());
    EXPECT_TRUE(completions.empty());
    frame();
    EXPECT_TRUE(network.isInitialized());
    EXPECT_EQ(completions, (std::vector<int>{1}));
    run(0.25);
    EXPECT_EQ(completions, (std::vector<int>{1, 2}));
}

// A callback never runs inside the initialize() call, even with nothing to wait for. Draining is
// enough here; no advance() is needed.
TEST_F(AdNetworkBasics, ZeroLatencyStillWaitsForTheNextDrain) {
    network.setLatency(0);
    bool done = false;
    network.initialize([&](InitStatus) { done = true; });
    EXPECT_FALSE(done);
    queue.drain();
    EXPECT_TRUE(done);
}

TEST_F(AdNetworkBasics, ResultsArriveInDueOrderThenRequestOrder) {
    std::vector<std::string> order;
    // Latency is fixed when a request is made, so later setLatency() calls don't move the ones
    // already waiting. The handler copies name because the parameter is gone by the time it runs.
    const auto loadAfter = [&](double latency, std::string name) {
        network.setLatency(latency);
        auto ad = InterstitialAd::create(network, name);
        ad->onLoaded.subscribe([&order, name] { order.push_back(name); });
        ad->load(AdRequest{});
    };
    loadAfter(1.0, "slow");
    loadAfter(0.5, "fast-1");
    loadAfter(0.5, "fast-2");
    loadAfter(0.0, "instant");
    run(1.0);
    EXPECT_EQ(order, (std::vector<std::string>{"instant", "fast-1", "fast-2", "slow"}));
}

TEST(AdNetwork, WithoutAQueueAdvanceRunsTheCallbacks) {
    AdNetwork network;
    network.setLatency(0.1);
    bool done = false;
    network.initialize([&](InitStatus) { done = true; });
    // Five frames make about 0.083 s, short of the 0.1 s latency; the sixth reaches it.
    for (int i = 0; i < 5; ++i) network.advance(test::kFrame);
    EXPECT_FALSE(done);
    network.advance(test::kFrame);
    EXPECT_TRUE(done);
}

TEST(AdNetwork, FillChoicesFollowTheSeed) {
    AdNetworkConfig config = test::AdNetworkHarness::testConfig();
    config.fillRate = 0.5;
    const std::vector<bool> first = fillPattern(config, 200);
    ASSERT_EQ(first.size(), 200u);
    EXPECT_EQ(fillPattern(config, 200), first) << "same seed, same fills";
    const auto filled = std::count(first.begin(), first.end(), true);
    // Around 100 of 200 are expected at a rate of 0.5, with a standard deviation of about 7, so
    // these bounds leave more than five deviations on either side.
    EXPECT_GT(filled, 60);
    EXPECT_LT(filled, 140);
    config.seed = 99;
    EXPECT_NE(fillPattern(config, 200), first);
    for (const double rate : {0.0, 1.0}) {
        config.fillRate = rate;
        const std::vector<bool> all = fillPattern(config, 50);
        // Counts fills at rate 1.0 and no-fills at rate 0.0, so both extremes must give 50 out of
        // 50.
        EXPECT_EQ(std::count(all.begin(), all.end(), rate == 1.0), 50) << rate;
    }
}

TEST_F(AdNetworkBasics, RefusedRequestsTakeNoFillDraw) {
    AdNetworkConfig config = testConfig();
    config.fillRate = 0.5;
    network.configure(config);
    std::vector<bool> withRefusals;
    for (int i = 0; i < 40; ++i) {
        // An empty unit id is refused. If that used up a draw, the valid loads would get every
        // second value of the sequence and differ from fillPattern(), which makes valid loads
        // only.
        InterstitialAd::load(network, "", AdRequest{}, nullptr);
        InterstitialAd::load(network, "u", AdRequest{},
                             [&](auto ad, const auto&) { withRefusals.push_back(ad != nullptr); });
    }
    run(0.5);
    EXPECT_EQ(withRefusals, fillPattern(config, 40));
}

TEST_F(AdNetworkBasics, SettingsAreKeptWithinRange) {
    struct Case {
        const char* name;
        AdNetworkConfig config;
        double fillRate, latency, interstitial;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Fields left out of a row keep their defaults, hence the 5.0 in the first. Configuring NaN
    // gives a fill rate of 1 but durations of 0. Infinity also becomes 0, while a huge finite
    // duration is cut to 86400 s, one day.
    const std::vector<Case> cases = {
        {"above range", {.fillRate = 2.0, .latencySeconds = 3.0}, 1.0, 3.0, 5.0},
        {"below range",
         {.fillRate = -1.0, .latencySeconds = -3.0, .interstitialSeconds = -1},
         0.0,
         0.0,
         0.0},
        {"not numbers",
         {.fillRate = nan, .latencySeconds = nan, .interstitialSeconds = nan},
         1.0,
         0.0,
         0.0},
        {"endless", {.latencySeconds = inf, .interstitialSeconds = 1e12}, 1.0, 0.0, 86400.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        network.configure(c.config);
        EXPECT_EQ(network.config().fillRate, c.fillRate);
        EXPECT_EQ(network.config().latencySeconds, c.latency);
        EXPECT_EQ(network.config().interstitialSeconds, c.interstitial);
    }
    network.setFillRate(0.25);
    // Unlike configure(), the setter ignores NaN and keeps the current rate.
    network.setFillRate(nan);
    EXPECT_EQ(network.config().fillRate, 0.25);
    network.setLatency(-1);
    EXPECT_EQ(network.config().latencySeconds, 0.0);
    network.setLatency(2.5);
    EXPECT_EQ(network.config().latencySeconds, 2.5);
}

// The tag is copied into the load record at request time, so changing it later leaves earlier
// records alone. No frame runs here: records exist as soon as load() is called.
TEST_F(AdNetworkBasics, EachLoadRecordsTheChildDirectedTagInForce) {
    EXPECT_EQ(network.requestConfiguration().childDirected, ChildDirected::Unspecified);
    auto banner = BannerView::create(network, "b", AdSize::standard(), AdPosition::Bottom);
    banner->load(AdRequest{});
    network.setRequestConfiguration(RequestConfiguration::forChildren(true));
    EXPECT_EQ(network.requestConfiguration().childDirected, ChildDirected::Yes);
    InterstitialAd::create(network, "i")->load(AdRequest{});
    banner->load(AdRequest{});  // banners go out under whatever was set last
    network.setRequestConfiguration(RequestConfiguration::forChildren(false));
    RewardedAd::create(network, "r")->load(AdRequest{});

    ASSERT_EQ(network.loads().size(), 4u);
    EXPECT_EQ(network.loadCount(), 4u);
    const std::vector<std::pair<AdFormat, ChildDirected>> expected = {
        {AdFormat::Banner, ChildDirected::Unspecified},
        {AdFormat::Interstitial, ChildDirected::Yes},
        {AdFormat::Banner, ChildDirected::Yes},
        {AdFormat::Rewarded, ChildDirected::No},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(network.loads()[i].format, expected[i].first) << i;
        EXPECT_EQ(network.loads()[i].configuration.childDirected, expected[i].second) << i;
    }
}

TEST_F(AdNetworkBasics, LoadHistoryKeepsTheNewest) {
    for (std::size_t i = 0; i < AdNetwork::kLoadHistory + 10; ++i)
        InterstitialAd::create(network, std::to_string(i))->load(AdRequest{});
    EXPECT_EQ(network.loads().size(), AdNetwork::kLoadHistory);
    // Unit ids count up from 0, so dropping the ten oldest records leaves "10" at the front.
    EXPECT_EQ(network.loads().front().unitId, "10");
    // The history limit applies to the records only: the total goes on counting, and loads whose
    // records were dropped are still pending and still complete.
    EXPECT_EQ(network.loadCount(), AdNetwork::kLoadHistory + 10);
    EXPECT_EQ(network.pendingCount(), AdNetwork::kLoadHistory + 10);
    run(0.5);
    EXPECT_EQ(network.pendingCount(), 0u);
}

TEST_F(AdNetworkBasics, ShownAdsGoOnWhileTheGameIsPaused) {
    // advance() takes real seconds: the engine passes them at time scale 0 as well.
    auto ad = InterstitialAd::create(network, "i");
    ad->load(AdRequest{});
    run(0.5);
    ad->show();
    // 300 frames add up to the 5 s interstitial length, after which the ad closes without any call
    // from the game.
    run(5.0);
    EXPECT_FALSE(network.showing());
}

TEST(AdNetwork, CallbacksQueuedBeforeTheNetworkWentStillRunSafely) {
    // The queue and the ad handle sit outside the inner scope so that both outlive the network.
    MainQueue queue;
    std::shared_ptr<InterstitialAd> ad;
    bool initialized = false;
    {
        AdNetwork network;
        network.attach(queue);
        // With zero latency the results are already queued when the network is destroyed, which is
        // the case under test.
        network.setLatency(0);
        network.initialize([&](InitStatus) { initialized = true; });
        ad = InterstitialAd::create(network, "i");
        ad->load(AdRequest{});
    }
    queue.drain();
    EXPECT_FALSE(initialized) << "the network that would be initialised is gone";
    EXPECT_TRUE(ad->isLoaded()) << "the ad object itself is still there to take its result";
    // Being loaded is the ad's own state, but showing also needs a living network.
    EXPECT_FALSE(ad->canShow());
}

// ---- hand-off from the worker thread (run this suite under ThreadSanitizer too)

struct Delivery {
    // The load's place in request order, compared with its place in the delivery list.
    int index;
    bool filled;
    // The thread the handler ran on, not the one that timed the result.
    std::thread::id thread;
};

// Drains like a main loop until `done` holds, giving up after a generous wall-time budget so a
// lost callback fails the test instead of hanging it.
template <class Done>
void drainUntil(MainQueue& queue, AdNetwork& network, Done done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        // An attached network delivers through the drain and an unattached one through advance(),
        // so doing both serves either kind.
        network.advance(test::kFrame);
        queue.drain();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

TEST(AdNetworkHandOff, EveryWorkerResultRunsOnceOnTheMainThreadInDeliveryOrder) {
    constexpr int kLoads = 1000;
    AdNetworkConfig config;
    config.wallClock = true;
    config.latencySeconds = 0.001;
    config.fillRate = 0.5;
    MainQueue queue;
    AdNetwork network(config);
    network.attach(queue);
    const std::thread::id mainThread = std::this_thread::get_id();

    // Filled by the handlers without a lock, which is sound only while they all run on the
    // draining thread.
    std::vector<Delivery> deliveries;
    std::vector<std::shared_ptr<InterstitialAd>> ads;
    for (int i = 0; i < kLoads; ++i) {
        auto ad = InterstitialAd::create(network, "unit-" + std::to_string(i % 7));
        ad->onLoaded.subscribe([&deliveries, i] {
            deliveries.push_back({i, true, std::this_thread::get_id()});
        });
        ad->onFailedToLoad.subscribe([&deliveries, i](const AdError&) {
            deliveries.push_back({i, false, std::this_thread::get_id()});
        });
        ad->load(AdRequest{});
        ads.push_back(std::move(ad));
        // The main loop keeps running while the worker delivers.
        if (i % 16 == 0) queue.drain();
    }
    // Uses >= so that a duplicate delivery ends the wait and is then caught by the exact size
    // check below.
    drainUntil(queue, network, [&] { return deliveries.size() >= kLoads; });
    // Anything extra would have been posted by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    queue.drain();

    ASSERT_EQ(deliveries.size(), static_cast<std::size_t>(kLoads));
    int filled = 0;
    for (int i = 0; i < kLoads; ++i) {
        ASSERT_EQ(deliveries[i].index, i) << "equal latency: delivery order is request order";
        ASSERT_EQ(deliveries[i].thread, mainThread) << "delivery " << i;
        // The handles were kept for this: each ad's final state has to agree with the event it
        // raised.
        EXPECT_EQ(ads[i]->isLoaded(), deliveries[i].filled);
        filled += deliveries[i].filled;
    }
    EXPECT_GT(filled, 0);
    EXPECT_LT(filled, kLoads);
    EXPECT_EQ(network.pendingCount(), 0u);
}

TEST(AdNetworkHandOff, LoadsMadeFromCallbacksKeepFlowing) {
    // Each result starts the next load from inside the drain, as the game's reload handlers do.
    constexpr int kChain = 200;
    // The default fill rate is 1, and the chain needs it: only onLoaded starts the next load, so a
    // single no-fill would end it.
    AdNetworkConfig config;
    config.wallClock = true;
    config.latencySeconds = 0.0005;
    MainQueue queue;
    AdNetwork network(config);
    network.attach(queue);
    auto ad = RewardedAd::create(network, "chain");
    int loads = 0;
    ad->onLoaded.subscribe([&] {
        // The 200th result starts nothing, so exactly 200 loads are made, counting the one below
        // that begins the chain.
        if (++loads < kChain) ad->load(AdRequest{});
    });
    ad->load(AdRequest{});
    drainUntil(queue, network, [&] { return loads >= kChain; });
    EXPECT_EQ(loads, kChain);
}

TEST(AdNetworkHandOff, DestroyingTheNetworkStopsTheWorkerWithLoadsPending) {
    MainQueue queue;
    int delivered = 0;
    {
        AdNetworkConfig config;
        config.wallClock = true;
        // Far longer than the test takes, so all 50 loads are still waiting when the scope ends.
        config.latencySeconds = 30.0;
        AdNetwork network(config);
        network.attach(queue);
        for (int i = 0; i < 50; ++i) {
            auto ad = InterstitialAd::create(network, "late");
            ad->onLoaded.subscribe([&] { ++delivered; });
            ad->load(AdRequest{});
        }
        EXPECT_EQ(network.pendingCount(), 50u);
    }
    // Nothing may reach the handlers after the network is gone, neither through the queue nor from
    // the worker.
    queue.drain();
    EXPECT_EQ(delivered, 0);
}

TEST(AdNetworkHandOff, UnattachedWallClockResultsRunInAdvance) {
    AdNetworkConfig config;
    config.wallClock = true;
    config.latencySeconds = 0.001;
    AdNetwork network(config);
    // Only there because drainUntil() takes a queue; it is never attached, so the callback has to
    // come from advance().
    MainQueue unused;
    bool done = false;
    network.initialize([&](InitStatus) { done = true; });
    drainUntil(unused, network, [&] { return done; });
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace ts
