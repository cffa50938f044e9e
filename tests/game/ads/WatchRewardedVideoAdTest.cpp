// The rewarded-video flow from the reward button: the paid video's two events, the toasts of a
// missing network, a slow probe and a missing video, the silent entry, and a press dropped while
// an interstitial probe runs.
#include <functional>

#include "game/ads/RewardVideoAdCaller.h"
#include "game/ads/WatchRewardedVideoAd.h"
#include "tests/game/ads/AdsFixture.h"

namespace ts::test {
namespace {

// Runs the rewarded video from a press on the reward button, through the network check and the
// timed probe, to the video, its payout and its close. The button's events collect in record,
// while toasts, log lines and load counts show which branch was taken. Some tests skip the button
// and call the coordinator directly; they must then set the callback target themselves, since it
// is the press that normally does so.
class RewardFlowTest : public AdsTest {
  protected:
    void SetUp() override {
        buildAds();
        buttonObject = &engine().createObject("CoinsButton");
        button = &addVideoButton(*buttonObject, record);
    }
    SceneObject* buttonObject = nullptr;
    RewardVideoAdCaller* button = nullptr;
    EventRecord record;
};

TEST_F(RewardFlowTest, AWatchedVideoPaysThenClosesAndIsReloaded) {
    initialise();
    // With auto-watch on, the network completes the video by itself, so no watchShowing() call is
    // needed.
    network().setAutoWatch(true);
    button->CallRewardedVideo();
    EXPECT_EQ(WatchRewardedVideoAd::callBackObject(engine()).get(), buttonObject);
    run(0.3);
    // The close reports "failed" even after a payout, so a "failed" that follows "success" does
    // not mean that the reward was lost.
    EXPECT_EQ(record.events, (std::vector<std::string>{"success", "failed"}));
    EXPECT_TRUE(logged("Set rewarded here for index 0"));
    // The slot already holds the replacement, which is still loading.
    EXPECT_TRUE(slots().rewardedAd->isLoading());
    EXPECT_TRUE(toastTexts().empty());
}

TEST_F(RewardFlowTest, AVideoWatchedAfterItsPanelClosedStillPays) {
    // The player presses "watch video" and closes the coin panel before the video appears.
    initialise();
    button->CallRewardedVideo();
    // The object goes inactive between the press and the video, so the payout has to reach a
    // button on an inactive object.
    buttonObject->setActive(false);
    run(0.3);
    ASSERT_TRUE(showing(AdFormat::Rewarded));
    ASSERT_TRUE(network().watchShowing());
    run(0.1);
    EXPECT_EQ(record.events, (std::vector<std::string>{"success", "failed"}));
    EXPECT_TRUE(logged("Set rewarded here for index 0"));
}

TEST_F(RewardFlowTest, ANonZeroRewardIntegerWritesNoLine) {
    initialise();
    network().setAutoWatch(true);
    // The value affects the log line only: with 2 the same two events arrive, but the line for
    // index 0 is absent.
    button->RewardInteger = 2;
    button->CallRewardedVideo();
    run(0.3);
    EXPECT_EQ(record.events, (std::vector<std::string>{"success", "failed"}));
    EXPECT_FALSE(logged("Set rewarded here for index 0"));
}

TEST_F(RewardFlowTest, NoNetworkAtThePressFailsTheButtonWithoutAToast) {
    initialise();
    engine().app().setReachability(Reachability::NotReachable);
    button->CallRewardedVideo();
    EXPECT_EQ(record.events, std::vector<std::string>{"failed"});
    EXPECT_TRUE(logged("No, Network Available"));
    EXPECT_TRUE(toastTexts().empty());
    // The press ends at the network check and leaves no target behind.
    EXPECT_FALSE(WatchRewardedVideoAd::callBackObject(engine()));
}

TEST_F(RewardFlowTest, TheProbeAnswerDecidesTheToastWhenNoVideoIsLoaded) {
    // The two reply times lie on either side of the limit for a slow connection. With a video
    // loaded both lead to the video; without one, 20 ms gives the "No Video" toast and 120 ms the
    // "slow" one.
    const struct {
        int replyMs;
        bool videoLoaded;
        bool shown;
        const char* toast;  // null: none
    } cases[] = {
        {20, true, true, nullptr},
        {20, false, false, "Sorry,No Video Available"},
        {120, true, true, nullptr},
        {120, false, false, "Sorry, Internet Seems to be slow."},
    };
    EventRecord events;  // outlives every run's button
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.replyMs) + (c.videoLoaded ? " loaded" : " none"));
        // Each row builds its own world, because the toast history is compared as a whole and a
        // toast from the row before would spoil it.
        boot();
        buildAds();
        SceneObject& o = engine().createObject("CoinsButton");
        RewardVideoAdCaller& b = addVideoButton(o, events);
        // The fill stays off for the whole row, so the load that the press asks for fails as well.
        if (!c.videoLoaded) network().setFill(false);
        initialise();
        events.events.clear();  // the failed load has told the button already
        engine().state<Ping>().setFake(c.replyMs);
        const std::size_t rewardedLoads = loadsOf(AdFormat::Rewarded);
        b.CallRewardedVideo();
        run(0.5);
        EXPECT_EQ(showing(AdFormat::Rewarded), c.shown);
        if (c.toast) {
            EXPECT_EQ(toastTexts(), std::vector<std::string>{c.toast});
            EXPECT_TRUE(engine().state<Toasts>().history().back().longDuration);
            // Only the first event is checked, since the failure of the newly requested load can
            // add another "failed".
            EXPECT_EQ(events.events.front(), "failed");
            // The answer that no video is loaded asks the service for a new one.
            EXPECT_EQ(loadsOf(AdFormat::Rewarded), rewardedLoads + 1);
        } else {
            EXPECT_TRUE(toastTexts().empty());
            // The video is on screen but neither watched nor closed, so the button has heard
            // nothing yet.
            EXPECT_TRUE(events.events.empty());
        }
    }
}

TEST_F(RewardFlowTest, TheCoordinatorTellsTheButtonAndToastsWhenTheNetworkIsGone) {
    initialise();
    // The entries below are called without a press, so the target that receives "failed" is set by
    // hand.
    WatchRewardedVideoAd::callBackObject(engine()) = Ref<SceneObject>(buttonObject);
    engine().app().setReachability(Reachability::NotReachable);
    WatchRewardedVideoAd& c = *coordinator;
    const std::function<void()> entries[] = {
        [&] { c.CallRewardedAd(); }, [&] { c.CallAdmobeRewarded(); }, [&] { c.CallToRewardedAd(); },
        [&] { c.CallRewardedAdPerAdmobe(); }};
    for (const auto& entry : entries) {
        record.events.clear();
        // The history grows across the four entries, so each one is checked by its increase of
        // one.
        const std::size_t toasts = engine().state<Toasts>().history().size();
        entry();
        EXPECT_EQ(record.events, std::vector<std::string>{"failed"});
        ASSERT_EQ(engine().state<Toasts>().history().size(), toasts + 1);
        EXPECT_EQ(engine().state<Toasts>().history().back().text, "Sorry,No Internet Connection");
    }
    // The network check comes before the probe: none of the entries started a ping.
    EXPECT_EQ(engine().state<Ping>().startedCount(), 0u);
}

TEST_F(RewardFlowTest, TheButtonEntryIsSilentWhenNoVideoIsLoaded) {
    network().setFill(false);
    initialise();
    WatchRewardedVideoAd::callBackObject(engine()) = Ref<SceneObject>(buttonObject);
    // Drops whatever the failed first load reported, so that what remains comes from the call
    // below.
    record.events.clear();
    coordinator->CallToRewardedAd();
    run(kLatency + 0.1);
    EXPECT_TRUE(toastTexts().empty());
    EXPECT_FALSE(network().showing());
    // It still asked for a new video, whose failure the service reports.
    EXPECT_EQ(record.events, std::vector<std::string>{"failed"});
}

TEST_F(RewardFlowTest, APressWhileAnInterstitialProbeRunsGetsNoAnswerAtAll) {
    initialise();
    // The probe never answers, which keeps it running for the whole wait.
    engine().state<Ping>().setFakeNever();
    AdsManager_ZL::requestInterstitial(engine(), Adspref::GamePause, false);
    button->CallRewardedVideo();
    run(5);
    EXPECT_TRUE(record.events.empty());
    EXPECT_TRUE(toastTexts().empty());
    EXPECT_FALSE(showing(AdFormat::Rewarded));
    // The one probe is the interstitial's; the press did not start a second.
    EXPECT_EQ(engine().state<Ping>().startedCount(), 1u);
}

// The failure goes to the object and not to one component, so each button on it reacts. "inter
// failed" arrives although no rewarded interstitial was shown.
TEST_F(RewardFlowTest, TheFailureMessageReachesARewardedInterstitialButtonOnTheSameObject) {
    initialise();
    addInterButton(*buttonObject, record);
    network().setAutoWatch(false);
    button->CallRewardedVideo();
    run(0.3);
    ASSERT_TRUE(network().closeShowing());
    engine().runFrame();
    EXPECT_EQ(record.events, (std::vector<std::string>{"failed", "inter failed"}));
}

TEST_F(RewardFlowTest, TheNewestCoordinatorRegistersWhenItFirstRuns) {
    // Adding the component does not replace the registered coordinator yet; that happens in the
    // frame below.
    WatchRewardedVideoAd& second = engine().createObject("Second").add<WatchRewardedVideoAd>();
    EXPECT_EQ(WatchRewardedVideoAd::instance(engine()).get(), coordinator);
    engine().runFrame();
    EXPECT_EQ(WatchRewardedVideoAd::instance(engine()).get(), &second);
}

}  // namespace
}  // namespace ts::test
