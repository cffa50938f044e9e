/*
 * Drives the facade's banner and interstitial calls from debug buttons and keeps a label in step
 * with the stored score. Calls that need the facade look it up at each press, so the panel holds
 * no reference of its own.
 */
#include "game/ads/TestAdCalls.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Label.h"
#include "game/ads/AdsCaller.h"
#include "game/ads/AdsManager_ZL.h"
#include "game/ads/MissingComponent.h"
#include "game/save/CoinMath.h"
#include "game/save/PrefKeys.h"

namespace ts {

void TestAdCalls::onStart() {
    showScore();
}

void TestAdCalls::showScore() {
    // Without a label nothing is shown; a score that was never stored reads as 0.
    if (Label* label = RewardedText.get())
        label->text = std::to_string(engine().prefs().getInt(keys::Score, 0));
}

void TestAdCalls::ShowBanner() {
    engine().log().info("Calling Banner");
    // Tests for the facade instead of going through orReportMissing(), so without one the first
    // log line appears alone.
    if (AdsManager_ZL* facade = AdsManager_ZL::instance(engine()).get()) {
        facade->ShowBanner();
        engine().log().info("Calling banner ");
    }
}

void TestAdCalls::HideBanner() {
    orReportMissing(engine(), "TestAdCalls.HideBanner",
                    [this] { AdsManager_ZL::require(engine()).HideBanner(); });
}

void TestAdCalls::InterStitial() {
    orReportMissing(engine(), "TestAdCalls.InterStitial", [this] {
        AdsManager_ZL::require(engine()).CallInterstitialAd(Adspref::GameEnd, false);
    });
}

void TestAdCalls::VideoAd() {
    orReportMissing(engine(), "TestAdCalls.VideoAd", [this] {
        AdsManager_ZL& facade = AdsManager_ZL::require(engine());
        // The ad caller is a reference held by the facade and can be empty even when the facade
        // exists, hence the second test.
        if (AdsCaller* caller = facade.adCaller.get())
            caller->CallingAdsThroughAssignIds(Adspref::GamePause, false);
        else
            engine().log().error("TestAdCalls.VideoAd: the facade has no adCaller");
    });
}

void TestAdCalls::AddReward() {
    // Starts from the stored value, not from the label's text, so the reward counts even when no
    // label is set.
    engine().prefs().setInt(keys::Score,
                            addCoins(engine().prefs().getInt(keys::Score, 0), kRewardScore));
    // Comes after the write because showScore() reads the preference again.
    showScore();
}

namespace {
const Registration<TestAdCalls> testAdCallsRegistration{
    "TestAdCalls", [](TypeBuilder<TestAdCalls>& t) {
        using T = TestAdCalls;
        t.field("RewardedText", &T::RewardedText)
            .op("ShowBanner", &T::ShowBanner)
            .op("HideBanner", &T::HideBanner)
            .op("InterStitial", &T::InterStitial)
            .op("VideoAd", &T::VideoAd)
            .op("AddReward", &T::AddReward);
    }};
}  // namespace

}  // namespace ts
