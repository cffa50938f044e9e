// The ad initialiser: a check after 1 s of real time and then every 31 s until a network is
// there, real time so a paused game does not hold it back, and the platform rule for starting
// by itself.
#include "game/ads/AdsInitilizer.h"
#include "tests/game/ads/AdsFixture.h"

namespace ts::test {
namespace {

class InitialiserTest : public AdsTest {
  protected:
    void SetUp() override {
        // The network answers at once, so the service is initialised in the frame after the
        // check that calls it.
        network().setLatency(0);
    }
    bool started() { return network().isInitialized(); }
};

TEST_F(InitialiserTest, ChecksAfterOneSecondThenEveryThirtyOneUntilANetworkIsThere) {
    engine().app().setReachability(Reachability::NotReachable);
    buildAds();
    initialiser->CallAdsNow();
    engine().clock().setTimeScale(0);  // real time: a paused game goes on waiting
    run(5);
    engine().app().setReachability(Reachability::CarrierData);
    run(26.9);  // 31.9 s: the second check, at 1 + 31 s, is not due yet
    EXPECT_FALSE(started());
    run(0.2);
    EXPECT_TRUE(started());
    EXPECT_TRUE(service->IsInitialized);
}

TEST_F(InitialiserTest, ANetworkAtTheFirstCheckStartsTheServiceAfterOneSecond) {
    buildAds();
    initialiser->CallAdsNow();
    run(0.95);
    EXPECT_FALSE(started());
    run(0.1);
    EXPECT_TRUE(started());
    run(100);
    EXPECT_EQ(engine().scheduler().countOf(*initialiser), 0);
}

TEST_F(InitialiserTest, StartsByItselfOnlyOnIPhone) {
    const struct {
        Platform platform;
        bool starts;
    } cases[] = {{Platform::IPhone, true}, {Platform::Android, false}, {Platform::Desktop, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        boot();
        network().setLatency(0);
        engine().app().setPlatform(c.platform);
        buildAds();
        run(2);
        EXPECT_EQ(started(), c.starts);
        EXPECT_EQ(service->IsInitialized, c.starts);
    }
}

TEST_F(InitialiserTest, EachCallAdsNowStartsOneMoreSequence) {
    engine().app().setPlatform(Platform::IPhone);
    buildAds();
    initialiser->CallAdsNow();
    EXPECT_EQ(engine().scheduler().countOf(*initialiser), 2);
    run(2);
    // Two sequences found the network: two initialisations, two rounds of first loads.
    EXPECT_EQ(loadsOf(AdFormat::RewardedInterstitial), 2u);
}

TEST_F(InitialiserTest, WithoutAnAdServiceTheSequenceEndsWithALine) {
    auto root = detachedObject(engine(), "Init");
    AdsInitilizer& alone = root->add<AdsInitilizer>();
    engine().install(std::move(root));
    alone.CallAdsNow();
    run(1.1);
    EXPECT_TRUE(
        logged("routine ended by an exception: no IntitializeAdmob is registered: the ad "
               "service is missing"));
    EXPECT_EQ(engine().scheduler().countOf(alone), 0);
}

}  // namespace
}  // namespace ts::test
