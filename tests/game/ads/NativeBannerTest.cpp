// The large banner: it waits for advertising to be ready, shares one slot among all carriers,
// and follows its OnActive and OnDeactive rules.
#include "game/ads/NativeBanner.h"
#include "tests/game/ads/AdsFixture.h"

namespace ts::test {
namespace {

class NativeBannerTest : public AdsTest {
  protected:
    void SetUp() override {
        AdsShape shape;
        shape.showBanner = ShowBannerEnum::hideBanner;  // keep the standard banner out of the way
        buildAds(shape);
    }
    /// A panel carrying a NativeBanner, inactive until shown.
    NativeBanner& panel(std::string name,
                        NativeBanner::BigBanner onActive = NativeBanner::BigBanner::Show,
                        NativeBanner::BigBanner onDeactive = NativeBanner::BigBanner::Hide) {
        auto root = detachedObject(engine(), std::move(name), false);
        NativeBanner& banner = root->add<NativeBanner>();
        banner.OnActive = onActive;
        banner.OnDeactive = onDeactive;
        banner.adPosition = AdPosition::Bottom;
        engine().install(std::move(root));
        return banner;
    }
    std::shared_ptr<BannerView> big() { return NativeBanner::BigBannerView(engine()); }
};

TEST_F(NativeBannerTest, WaitsForTheAdServiceThenRequestsAndShowsAtOnce) {
    NativeBanner& b = panel("Complete");
    b.object().setActive(true);
    run(1);
    EXPECT_FALSE(big());
    service->CallAds();
    runUntil([&] { return service->IsInitialized; }, 3);
    // The frame's check after the completion already found it ready.
    ASSERT_TRUE(big());
    EXPECT_EQ(big()->unitId(), "unit-big");
    EXPECT_EQ(big()->size(), AdSize::mediumRectangle());
    EXPECT_EQ(big()->position(), AdPosition::Bottom);
    EXPECT_TRUE(big()->isShown());
    EXPECT_FALSE(big()->isLoaded());  // shown without waiting for the load
    run(kLatency + 0.05);
    EXPECT_TRUE(logged("HandleOnBigBannerAdLoaded event received"));
    b.object().setActive(false);
    EXPECT_FALSE(big());
    EXPECT_EQ(network().banners().size(), 0u);
}

TEST_F(NativeBannerTest, ADeactivationDuringTheWaitMeansOneRequestAfterReadiness) {
    NativeBanner& b = panel("Complete");
    b.object().setActive(true);
    run(0.5);
    b.object().setActive(false);
    b.object().setActive(true);
    initialise();
    run(1);
    EXPECT_EQ(loadsOf(AdFormat::Banner), 1u);
}

TEST_F(NativeBannerTest, TheNewestRequestOwnsTheSlotAndAnyHideDestroysThatView) {
    initialise();
    NativeBanner& first = panel("Fail");
    NativeBanner& second = panel("Complete");
    first.object().setActive(true);
    engine().runFrame();
    auto firstView = big();
    second.object().setActive(true);
    engine().runFrame();
    auto secondView = big();
    ASSERT_NE(firstView, secondView);
    EXPECT_TRUE(firstView->isShown());
    first.object().setActive(false);  // destroys the second view, not its own
    EXPECT_TRUE(secondView->isDestroyed());
    EXPECT_FALSE(firstView->isDestroyed());
    EXPECT_FALSE(big());
}

TEST_F(NativeBannerTest, OnActiveHideRemovesAndOnDeactiveShowLeavesTheBanner) {
    initialise();
    NativeBanner& shower =
        panel("Pause", NativeBanner::BigBanner::Show, NativeBanner::BigBanner::Show);
    NativeBanner& remover =
        panel("Menu", NativeBanner::BigBanner::Hide, NativeBanner::BigBanner::Show);
    shower.object().setActive(true);
    engine().runFrame();
    auto view = big();
    ASSERT_TRUE(view);
    shower.object().setActive(false);
    run(1);
    EXPECT_EQ(big(), view);
    EXPECT_FALSE(view->isDestroyed());
    remover.object().setActive(true);
    engine().runFrame();
    EXPECT_TRUE(view->isDestroyed());
    EXPECT_FALSE(big());
}

TEST_F(NativeBannerTest, ADirectRequestBeforeInitialisationOnlyToasts) {
    NativeBanner& b = panel("Complete");
    EXPECT_FALSE(b.checkMe());
    b.RequestBanner();
    ASSERT_EQ(toastTexts(), std::vector<std::string>{"not initilized "});
    EXPECT_FALSE(engine().state<Toasts>().history().back().longDuration);
    EXPECT_EQ(network().loadCount(), 0u);
    initialise();
    EXPECT_TRUE(b.checkMe());
}

TEST_F(NativeBannerTest, AFailedLoadIsLoggedAndTheViewStays) {
    initialise();
    network().setFill(false);
    NativeBanner& b = panel("Complete");
    b.object().setActive(true);
    run(kLatency + 0.1);
    EXPECT_TRUE(
        logged("HandleOnBigBannerAdFailedToLoad event received with message: No fill for "
               "ad unit 'unit-big'."));
    ASSERT_TRUE(big());
    EXPECT_FALSE(big()->isDestroyed());
}

}  // namespace
}  // namespace ts::test
