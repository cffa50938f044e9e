// The ad debug panel: the test reward's score and the facade paths its buttons take.
#include "engine/ui/Label.h"
#include "game/ads/TestAdCalls.h"
#include "game/save/PrefKeys.h"
#include "tests/game/ads/AdsFixture.h"

namespace ts::test {
namespace {

// Drives the debug panel's methods as its buttons would and reads the effect from the score key,
// the label, the log and the network. The panel receives its label while still detached, before
// install() brings both into the engine.
class DebugPanelTest : public AdsTest {
  protected:
    void SetUp() override {
        buildAds();
        auto root = detachedObject(engine(), "Debug");
        label = &root->add<Label>();
        panel = &root->add<TestAdCalls>();
        panel->RewardedText = Ref<Label>(label);
        engine().install(std::move(root));
    }
    Label* label = nullptr;
    TestAdCalls* panel = nullptr;
};

TEST_F(DebugPanelTest, AddRewardRaisesTheScoreFromAMissingKey) {
    engine().runFrame();
    EXPECT_EQ(label->text, "0");
    // The missing key counts as 0, and two rewards bring it to 600. The label follows within the
    // call, with no frame in between.
    panel->AddReward();
    panel->AddReward();
    EXPECT_EQ(engine().prefs().getInt(keys::Score), 600);
    EXPECT_EQ(label->text, "600");
}

TEST_F(DebugPanelTest, TheButtonsGoThroughTheFacade) {
    initialise();
    panel->ShowBanner();  // empty slot: a banner request
    EXPECT_EQ(loadsOf(AdFormat::Banner), 1u);
    const std::vector<std::string> expected{"Calling Banner", "Requested ", "Calling banner "};
    // Only the three newest lines are compared, because the start-up writes to the same log.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()), expected);
    run(kLatency + 0.05);
    panel->HideBanner();
    EXPECT_FALSE(slots().bannerView->isShown());

    panel->InterStitial();
    run(0.2);
    EXPECT_TRUE(showing(AdFormat::Interstitial));
    network().closeShowing();
    // The wait exceeds the load latency, so that a fresh interstitial is ready for the next
    // button.
    run(kLatency + 0.1);
    panel->VideoAd();  // an interstitial, despite the name
    run(0.2);
    EXPECT_TRUE(showing(AdFormat::Interstitial));
}

}  // namespace
}  // namespace ts::test
