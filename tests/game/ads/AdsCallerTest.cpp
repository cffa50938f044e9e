// The interstitial placement: a level-start request shows the interstitial once it has loaded,
// the service reloads it after it closes, and the activation, splash, skip, reachability and
// busy-probe rules.
#include "game/ads/AdsCaller.h"
#include "tests/game/ads/AdsFixture.h"

namespace ts::test {
namespace {

// Starts each test with the kept ad object in place but the ad service not yet started; tests that
// need loaded ads call initialise() themselves.
class PlacementTest : public AdsTest {
  protected:
    void SetUp() override { buildAds(); }
    /// What a session controller does when a level starts.
    void levelStart() { AdsManager_ZL::requestInterstitial(engine(), Adspref::GameEnd, false); }
};

TEST_F(PlacementTest, ALevelStartShowsTheInterstitialOnceLoadedAndTheCloseLoadsTheNext) {
    levelStart();  // before initialisation: nothing, and nothing is loaded
    run(1);
    EXPECT_FALSE(network().showing());
    EXPECT_EQ(network().loadCount(), 0u);

    service->CallAds();
    runUntil([&] { return service->IsInitialized; }, 3);
    levelStart();  // initialised, but the interstitial is still loading: a new request, no ad
    run(0.2);
    EXPECT_FALSE(network().showing());
    // The first load came with initialisation, the second from this request, which found no ad
    // ready.
    EXPECT_EQ(loadsOf(AdFormat::Interstitial), 2u);

    run(kLatency);
    levelStart();
    run(0.2);
    ASSERT_TRUE(showing(AdFormat::Interstitial));
    // Held here because the view is checked after it has closed, when the slot may already have a
    // new one.
    auto shown = slots().interstitial;
    // The fixture's interstitials last 5 s, so this outlasts the one on screen.
    run(5);
    EXPECT_FALSE(network().showing());
    EXPECT_TRUE(shown->isDestroyed());
    EXPECT_EQ(loadsOf(AdFormat::Interstitial), 3u);
    run(kLatency);
    levelStart();
    run(0.2);
    EXPECT_TRUE(showing(AdFormat::Interstitial));
}

TEST_F(PlacementTest, ASlowProbeStillShowsALoadedInterstitial) {
    initialise();
    // Six times the fixture's usual ping, yet still answered within the 0.5 s run below.
    engine().state<Ping>().setFake(120);
    levelStart();
    run(0.5);
    EXPECT_TRUE(showing(AdFormat::Interstitial));
}

TEST_F(PlacementTest, WithoutANetworkTheRequestEndsBeforeTheProbe) {
    initialise();
    engine().app().setReachability(Reachability::NotReachable);
    levelStart();
    run(0.5);
    // The reachability check comes first: no ping is started, not merely one that fails.
    EXPECT_EQ(engine().state<Ping>().startedCount(), 0u);
    EXPECT_FALSE(network().showing());
    // Carrier data counts as a network.
    engine().app().setReachability(Reachability::CarrierData);
    levelStart();
    run(0.5);
    EXPECT_TRUE(showing(AdFormat::Interstitial));
}

TEST_F(PlacementTest, ARequestWhileAProbeRunsIsDropped) {
    initialise();
    engine().state<Ping>().setFakeNever();
    levelStart();
    // Applies to pings started from now on. If the second request were let through, its ping would
    // answer and the interstitial would show.
    engine().state<Ping>().setFake(20);
    levelStart();
    run(0.5);
    EXPECT_EQ(engine().state<Ping>().startedCount(), 1u);
    EXPECT_FALSE(network().showing());
}

TEST_F(PlacementTest, ActivationShowsUnlessSplashOrSkipFirstAd) {
    const struct {
        bool isSplash;
        bool skip;
        bool shows;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.isSplash) + std::to_string(c.skip));
        // Each row needs a new engine, because an ad shown or a service started in one row would
        // carry over to the next.
        boot();
        buildAds();
        facade->wantToSkipFirstAd = c.skip;
        initialise();
        auto root = detachedObject(engine(), "LevelAds");
        AdsCaller& levelCaller = root->add<AdsCaller>();
        // Set while the object is still detached, since the activation hooks that read it run on
        // install.
        levelCaller.isSplash = c.isSplash;
        engine().install(std::move(root));
        run(0.5);
        EXPECT_EQ(showing(AdFormat::Interstitial), c.shows);
        // This row already has an interstitial on screen, so an explicit request would prove
        // nothing.
        if (c.shows) continue;
        // Explicit requests are not affected.
        levelCaller.CallingAdsThroughAssignIds(Adspref::Menu, true);
        run(0.5);
        EXPECT_TRUE(showing(AdFormat::Interstitial));
    }
}

TEST_F(PlacementTest, CallingToAdsShowsAtOnceWithoutAProbe) {
    initialise();
    engine().app().setReachability(Reachability::NotReachable);
    // No frame runs between this call and the checks, so the ad must come up within the call
    // itself, even with no network reported.
    caller->CallingToAds();
    EXPECT_EQ(engine().state<Ping>().startedCount(), 0u);
    EXPECT_TRUE(showing(AdFormat::Interstitial));
}

TEST(AdsCallerAlone, AMissingProbeOrServiceIsReportedNotThrown) {
    Engine e;
    std::vector<std::string> lines;
    e.log().addSink([&](std::string_view l) { lines.emplace_back(l); });
    // Without a reachable network the request below would end before it looked for the probe.
    e.app().setReachability(Reachability::LocalNetwork);
    AdsCaller& caller = e.createObject("Caller").add<AdsCaller>();  // no facade yet
    e.createObject("Ads").add<AdsManager_ZL>().adCaller = Ref<AdsCaller>(&caller);
    AdsManager_ZL::requestInterstitial(e, Adspref::GameEnd, false);
    caller.AdmobAd();
    caller.CallStaticAd();
    // One line for each step in order: creating the caller without a facade, the request without a
    // probe, then the two direct calls without a service. The extra parentheses keep the commas in
    // the braces from splitting the macro's arguments.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "no AdsManager_ZL is registered: the ad facade is missing",
                         "no CheckInternetConnectivity is registered: the connectivity probe is "
                         "missing",
                         "no IntitializeAdmob is registered: the ad service is missing",
                         "AdsCaller.CallStaticAd: no IntitializeAdmob is registered: the ad "
                         "service is missing"}));
    EXPECT_EQ(e.log().errorCount(), lines.size());
}

}  // namespace
}  // namespace ts::test
