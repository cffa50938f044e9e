// The reward box: its first run, a request's states, the six payouts, the used-up ladder and
// its cooldown, unreadable stored state, requests cut short by a scene change paying nothing and
// requests whose screen is closed paying all the same.
#include "game/rewards/RewardBox.h"

#include <chrono>
#include <functional>

#include "engine/core/TypeInfo.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/ui/Tweens.h"
#include "engine/services/LocalTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/save/GameData.h"
#include "game/save/PrefKeys.h"
#include "tests/game/menus/MenuFixture.h"

namespace ts::test {
namespace {

using namespace std::chrono_literals;

// Rung i pays kLadder[i]. Coins sit at even indexes and gems at odd ones, so one full pass pays
// 100 + 200 + 500 = 800 coins and 5 + 10 + 25 = 40 gems. The amounts all differ, so a payout from
// the wrong rung shows in the balance.
const UserReward kLadder[RewardBox::TOTAL_REWARDS] = {
    {UserRewardType::Coins, SpriteRef{"coins_s"}, 100}, {UserRewardType::Gems, SpriteRef{"gems_s"}, 5},
    {UserRewardType::Coins, SpriteRef{"coins_m"}, 200}, {UserRewardType::Gems, SpriteRef{"gems_m"}, 10},
    {UserRewardType::Coins, SpriteRef{"coins_l"}, 500}, {UserRewardType::Gems, SpriteRef{"gems_l"}, 25},
};

/// A fixed calendar: 29 Dec 2026, 22:40:05 local time.
LocalTime::Point launchTime() {
    // The parse result is dereferenced unchecked, so the text must stay in the month/day/year form
    // that LocalTime reads.
    return *LocalTime::parse("12/29/2026 22:40:05");
}

// Each test writes the store first and then calls open(), because the box takes its state from the
// store when its scene first runs. The virtual clock makes stored times and cooldowns repeatable.
class RewardBoxTest : public MenuTest {
protected:
    RewardBoxTest() {
        engine().localTime().useVirtualClock(launchTime());
        // build() runs when a scene is loaded, not here, so it sees the value that cooldown has at
        // that moment.
        addGameCatalogue([this](Engine& e, Roots& roots) { build(e, roots); });
    }

    /// /Menu and /Rewards (RewardBox) with /Rewards/Canvas holding Slots/Slot<i> (Frame, Icon
    /// image, Amount label), Checks/Check<i>, NoMore, Bar, Badge/Text, Watch (button)/Text,
    /// Watched, Coins, Gems, CoinsFx, GemsFx.
    void build(Engine& e, Roots& roots) {
        // Menu has to go in first: mainMenuUIPanel is taken from roots.front() further down.
        roots.push_back(detached(e, "Menu"));
        auto root = detached(e, "Rewards");
        RewardBox& box = root->add<RewardBox>();
        SceneObject& canvas = child(*root, "Canvas");
        SceneObject& slots = child(canvas, "Slots");
        SceneObject& checks = child(canvas, "Checks");
        for (int i = 0; i < RewardBox::TOTAL_REWARDS; ++i) {
            SceneObject& slot = child(slots, "Slot" + std::to_string(i));
            child(slot, "Frame");
            // The "blank" sprite and the "?" below match no rung, so expectLadderAt() fails if the
            // box leaves a slot undrawn.
            child(slot, "Icon").add<Image>().sprite = SpriteRef{"blank"};
            child(slot, "Amount").add<Label>().text = "?";
            child(checks, "Check" + std::to_string(i), false);
        }
        Image& bar = child(canvas, "Bar").add<Image>();
        bar.fillAmount = 0;
        SceneObject& badge = child(canvas, "Badge");
        child(badge, "Text").add<Label>();
        SceneObject& watch = child(canvas, "Watch");
        Button& button = watch.add<Button>();
        child(watch, "Text").add<Label>().text = "WATCH AD";
        // The click handler is looked up by its name as text, so renaming the operation in
        // RewardBox breaks this binding without a compile error.
        button.onClick.addBinding({Ref<Component>(&box), box.type()->operation("WatchAdButtonClick"), {}});
        box.rewardBoxUICanvas = Ref<SceneObject>(&canvas);
        box.mainMenuUIPanel = Ref<SceneObject>(roots.front().get());
        box.rewardsParent = Ref<SceneObject>(&slots);
        box.rewardsCheckMarksParent = Ref<SceneObject>(&checks);
        box.noMoreRewardsPanel = Ref<SceneObject>(&child(canvas, "NoMore", false));
        box.progressBarFill = Ref<Image>(&bar);
        // Only the badge object is wired. The box has to find the label beneath it itself, which
        // the first-run test checks through remainingAdsBadgeText.
        box.remainingAdsBadge = Ref<SceneObject>(&badge);
        box.watchAdButton = Ref<Button>(&button);
        box.watchedAdsText = Ref<Label>(&child(canvas, "Watched").add<Label>());
        box.coinsText = Ref<Label>(&child(canvas, "Coins").add<Label>());
        box.gemsText = Ref<Label>(&child(canvas, "Gems").add<Label>());
        box.coinsRewardFx = Ref<ParticleEffect>(&child(canvas, "CoinsFx").add<ParticleEffect>());
        box.gemssRewardFx = Ref<ParticleEffect>(&child(canvas, "GemsFx").add<ParticleEffect>());
        box.waitTimeToActivateRewards = cooldown;
        box.userRewards.assign(std::begin(kLadder), std::end(kLadder));
        // Ownership moves only now, but the Refs taken above point at the objects themselves and
        // not at the local pointer, so they stay good.
        roots.push_back(std::move(root));
    }

    /// Loads the menu scene and runs its first frame.
    RewardBox& open() {
        // Calling open() again builds a new box that reads the store afresh. Take the returned
        // reference anew instead of keeping the one from the earlier call.
        engine().loadScene(scenes::kMainMenu);
        engine().runFrame();
        return box();
    }
    RewardBox& box() { return *engine().findComponent<RewardBox>(true); }
    // An empty path gives the canvas itself. The result is dereferenced unchecked, so the path
    // must exist in the tree that build() makes.
    SceneObject& at(const std::string& path) { return *engine().findPath("/Rewards/Canvas/" + path); }
    std::string text(const std::string& path) { return at(path).get<Label>()->text; }
    Button& watchButton() { return *at("Watch").get<Button>(); }
    float bar() { return at("Bar").get<Image>()->fillAmount; }
    int storedIndex() { return engine().prefs().getInt(keys::CurrentRewardIndex, -1); }
    std::string storedTime() { return engine().prefs().getString(keys::RewardsCompletionDateTime, "<none>"); }

    /// Runs frames until `done` holds, at most `limit`; false when it never did.
    bool runUntil(const std::function<bool()>& done, int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            // The condition is tested before each frame, so one that already holds costs no frame,
            // and the engine stops on the very frame that made it true.
            if (done()) return true;
            engine().runFrame();
        }
        return done();
    }
    /// Presses the watch button and runs until the payout.
    void watchAndWait() {
        // The start comes from the box's own index, since the store may still be empty. On a first
        // run this is 0 and the wait is for 1, while storedIndex() would give -1 and a wait for 0.
        const int before = RewardBox::currentRewardIndex(engine());
        ASSERT_TRUE(watchButton().click());
        ASSERT_TRUE(runUntil([&] { return storedIndex() == before + 1; }));
    }
    bool filling() { return engine().state<Tweens>().isFilling(*at("Bar").get<Image>()); }
    void storeUsedUp(std::string time) {
        // Six is one past the last rung, the index that means all are paid. Call this before
        // open(), as the box looks at both values on its first run.
        engine().prefs().setInt(keys::CurrentRewardIndex, 6);
        engine().prefs().setString(keys::RewardsCompletionDateTime, time);
    }
    /// k slots paid: slots < k hidden with their check marks, slots >= k drawn.
    void expectLadderAt(int k) {
        // With k = 2, slots 0 and 1 are hidden and checked, slots 2 to 5 show their icon and
        // amount, the bar stands at 2/6, the text reads "2/6" and the badge "4".
        for (int i = 0; i < RewardBox::TOTAL_REWARDS; ++i) {
            const std::string slot = "Slots/Slot" + std::to_string(i);
            EXPECT_EQ(at(slot).activeSelf(), i >= k) << "slot " << i << " at " << k;
            EXPECT_EQ(at("Checks/Check" + std::to_string(i)).activeSelf(), i < k) << "check " << i;
            if (i >= k) {
                EXPECT_EQ(at(slot + "/Icon").get<Image>()->sprite, kLadder[i].Icon) << i;
                EXPECT_EQ(text(slot + "/Amount"), std::to_string(kLadder[i].Amount)) << i;
            }
        }
        EXPECT_FLOAT_EQ(bar(), static_cast<float>(k) / 6.f);
        EXPECT_EQ(text("Watched"), std::to_string(k) + "/6");
        EXPECT_EQ(at("Badge").activeSelf(), k < 6);
        // At k = 6 the badge is hidden, so its text is left unchecked.
        if (k < 6) {
            EXPECT_EQ(text("Badge/Text"), std::to_string(6 - k));
        }
        EXPECT_EQ(at("NoMore").activeSelf(), k == 6);
        EXPECT_EQ(watchButton().interactable, k < 6);
    }

    // In minutes. build() copies it into the box, so a change takes effect at the next open().
    double cooldown = 30;
};

TEST_F(RewardBoxTest, AFirstRunOffersTheWholeLadder) {
    // A balance stored beforehand shows that the label is filled from the save. Gems are left
    // unset and must read as 0.
    engine().prefs().setInt(keys::NumberOfCoins, 40);
    RewardBox& b = open();
    expectLadderAt(0);
    EXPECT_EQ(text("Coins"), "40");
    EXPECT_EQ(text("Gems"), "0");
    EXPECT_EQ(b.watchAdButtonDefaultText, "WATCH AD");
    EXPECT_EQ(b.remainingAdsBadgeText.get(), at("Badge/Text").get<Label>());
}

TEST_F(RewardBoxTest, OpenAndCloseSwapTheScreenAndTheMenuPanel) {
    RewardBox& b = open();
    // CloseUI() hides the canvas, a child of the object that holds the box, so the box itself
    // stays active.
    b.CloseUI();
    EXPECT_FALSE(at("").activeSelf());
    EXPECT_TRUE(engine().findPath("/Menu")->activeSelf());
    b.OpenUI();
    EXPECT_TRUE(at("").activeSelf());
    EXPECT_FALSE(engine().findPath("/Menu")->activeSelf());
}

TEST_F(RewardBoxTest, ARequestLocksTheButtonUntilItsPayout) {
    open();
    ASSERT_TRUE(watchButton().click());
    EXPECT_FALSE(watchButton().interactable);
    EXPECT_EQ(text("Watch/Text"), "LOADING..");
    EXPECT_FALSE(watchButton().click());
    // Frames are 1/60 s, so the longest wait of 1.3 s takes about 78 frames and 100 leaves some
    // room.
    ASSERT_TRUE(runUntil([&] { return filling(); }, 100));  // 0.3 to 1.3 s of waiting
    EXPECT_EQ(text("Watch/Text"), "WATCH AD");
    EXPECT_FALSE(watchButton().interactable);
    // The box's index moves on as the fill starts, while the stored one waits for the payout.
    // Leaving in between therefore loses the step.
    EXPECT_EQ(RewardBox::currentRewardIndex(engine()), 1);
    EXPECT_EQ(storedIndex(), -1);  // the store hears of it only at the payout
    const int framesFilling = [&] {
        int f = 0;
        while (filling() && f < 200) engine().runFrame(), ++f;
        return f;
    }();
    EXPECT_NEAR(framesFilling, 90, 2);  // 1.5 s
    EXPECT_TRUE(watchButton().interactable);
    EXPECT_EQ(storedIndex(), 1);
}

TEST_F(RewardBoxTest, SixPayoutsEachAddTheirAmountToOneBalanceThenTheLadderIsUsedUp) {
    open();
    int coins = 0, gems = 0;
    for (int k = 1; k <= 6; ++k) {
        // Payout k takes rung k - 1. The running coins are 100, 100, 300, 300, 800, 800 and the
        // gems 0, 5, 5, 15, 15, 40, so every payout also checks that the other balance stayed put.
        const UserReward& r = kLadder[k - 1];
        watchAndWait();
        (r.RewardType == UserRewardType::Coins ? coins : gems) += r.Amount;
        EXPECT_EQ(GameData::Coins(engine()), coins) << "payout " << k;
        EXPECT_EQ(GameData::Gems(engine()), gems) << "payout " << k;
        EXPECT_EQ(text("Coins"), std::to_string(coins));
        EXPECT_EQ(text("Gems"), std::to_string(gems));
        EXPECT_EQ(at(r.RewardType == UserRewardType::Coins ? "CoinsFx" : "GemsFx").get<ParticleEffect>()->isPlaying(), true);
        const char* line = r.RewardType == UserRewardType::Coins ? "<color=orange>Coins Reward : +"
                                                                 : "<color=green>Gems Reward : +";
        EXPECT_TRUE(logged(line + std::to_string(r.Amount) + "</color>")) << "payout " << k;
        expectLadderAt(k);
        EXPECT_EQ(storedIndex(), k);
    }
    // No frame has run since the sixth payout was seen, so the clock still reads the time that was
    // stored.
    EXPECT_EQ(storedTime(), LocalTime::toText(engine().localTime().now()));
    EXPECT_FALSE(watchButton().click());
}

TEST_F(RewardBoxTest, AUsedUpLadderWaitsForItsCooldown) {
    storeUsedUp(LocalTime::toText(launchTime() - 10min));
    open();
    expectLadderAt(6);
    ASSERT_EQ(startingWith("Time Passed Since Last Reward: ").size(), 1u);
    // The prefix is 31 characters long, so the number starts right there, and stod ignores
    // whatever follows it.
    EXPECT_NEAR(std::stod(startingWith("Time Passed Since Last Reward: ")[0].substr(31)), 10, 0.01);
    ASSERT_EQ(startingWith("wait for ").size(), 1u);
    // 30 minutes less the 10 passed leaves 20, and the little time that runs while the scene opens
    // brings it just under, to 19.99.
    EXPECT_NE(startingWith("wait for 19.99")[0].find(" Minutes"), std::string::npos);
    EXPECT_EQ(storedIndex(), 6);
}

TEST_F(RewardBoxTest, AUsedUpLadderReopensOnceTheCooldownHasPassed) {
    storeUsedUp(LocalTime::toText(launchTime() - 40min));
    open();
    EXPECT_EQ(storedIndex(), 0);
    EXPECT_EQ(storedTime(), "");
    EXPECT_TRUE(startingWith("wait for ").empty());
    expectLadderAt(0);
}

// After the sixth payout the cooldown is tested only when a box first runs again.
TEST_F(RewardBoxTest, TheCooldownCountsFromTheSixthPayout) {
    // 29.9 minutes leaves 6 s to go, more than the few frames of a reopening use up. Exactly 30
    // already reopens, and a cooldown of 0 reopens at the next load.
    const struct {
        double cooldown;
        double minutesLater;
        bool reopens;
    } cases[] = {{30, 29.9, false}, {30, 30, true}, {0, 0, true}};
    for (const auto& c : cases) {
        cooldown = c.cooldown;
        // Starting at the last rung makes a single payout use up the ladder and store the
        // completion time.
        engine().prefs().setInt(keys::CurrentRewardIndex, 5);
        open();
        watchAndWait();
        ASSERT_EQ(storedIndex(), 6);
        engine().localTime().advanceMinutes(c.minutesLater);
        open();
        expectLadderAt(c.reopens ? 0 : 6);
        EXPECT_EQ(storedIndex(), c.reopens ? 0 : 6) << c.cooldown << " / " << c.minutesLater;
    }
}

TEST_F(RewardBoxTest, AnUnreadableCompletionTimeCountsAsLongPast) {
    // Day first and with dots, this does not fit the month/day/year form. The box logs it and
    // reopens the ladder as if the cooldown were over.
    storeUsedUp("31.12.2026 10:00");  // written under some other culture
    open();
    EXPECT_EQ(containing("cannot be read").size(), 1u);
    EXPECT_EQ(storedIndex(), 0);
    EXPECT_EQ(storedTime(), "");
    expectLadderAt(0);
}

TEST_F(RewardBoxTest, AStoredIndexOutsideTheLadderIsHeldWithinIt) {
    const struct {
        int stored;
        int shown;
    } cases[] = {{-3, 0}, {9, 6}};
    for (const auto& c : cases) {
        // Cleared for each case, so that the count of one warning below covers this load alone.
        lines.clear();
        engine().prefs().setInt(keys::CurrentRewardIndex, c.stored);
        // A completion time of now keeps the cooldown running. Without it, the 9 held to 6 could
        // reopen at once and show 0.
        engine().prefs().setString(keys::RewardsCompletionDateTime, LocalTime::toText(launchTime()));
        open();
        EXPECT_EQ(RewardBox::currentRewardIndex(engine()), c.shown);
        EXPECT_EQ(containing("is outside 0..6").size(), 1u) << c.stored;
        expectLadderAt(c.shown);
    }
}

TEST_F(RewardBoxTest, ARequestThatIsNotWatchedPaysNothing) {
    RewardBox& b = open();
    // AdClose() is called directly with the flag off, in place of a click and a wait, to reach the
    // unwatched outcome.
    b.isAdWatched = false;
    b.AdClose();
    EXPECT_TRUE(watchButton().interactable);
    EXPECT_EQ(text("Watch/Text"), "WATCH AD");
    // 120 frames are 2 s, longer than the 1.5 s fill, so a payout that was wrongly started would
    // have landed by now.
    engine().runFrames(120);
    expectLadderAt(0);
    EXPECT_EQ(GameData::Coins(engine()), 0);
}

// Quitting mid-animation: a new scene (or a new run) re-reads the store and offers the same rung.
TEST_F(RewardBoxTest, LeavingDuringTheFillAnimationPaysNothing) {
    open();
    ASSERT_TRUE(watchButton().click());
    ASSERT_TRUE(runUntil([&] { return filling(); }, 100));
    // This is a third of the way through the 90 frame fill, with the box's index already at 1 and
    // nothing stored yet.
    engine().runFrames(30);
    open();
    EXPECT_EQ(GameData::Coins(engine()), 0);
    EXPECT_EQ(storedIndex(), -1);
    expectLadderAt(0);
    // This waits for stored index 1, which shows that the new box went back to rung 0 instead of
    // keeping the advanced index.
    watchAndWait();
    EXPECT_EQ(GameData::Coins(engine()), kLadder[0].Amount);

    relaunch({});
    EXPECT_EQ(RewardBox::currentRewardIndex(engine()), 0);
}

// The watched ad has earned the rung: a screen closed before or during the bar's animation (which
// then ends without its completion call) still pays, when the animation would have ended.
TEST_F(RewardBoxTest, ClosingTheScreenDuringARequestStillPaysWhenTheFillWouldHaveEnded) {
    for (const bool closeWhileFilling : {false, true}) {
        // The pass before leaves index 2 and both balances filled, so all three are reset before
        // the scene loads.
        engine().prefs().setInt(keys::CurrentRewardIndex, 0);
        GameData::Coins(engine(), 0);
        GameData::Gems(engine(), 0);
        RewardBox& b = open();
        ASSERT_TRUE(watchButton().click());
        if (closeWhileFilling) {
            ASSERT_TRUE(runUntil([&] { return filling(); }, 100));
        }
        b.CloseUI();
        // The wait is on the index and not on filling(), because a hidden bar may show no
        // animation. When closed during the fill, the index is already 1 and this returns at once.
        ASSERT_TRUE(runUntil([&] { return RewardBox::currentRewardIndex(engine()) == 1; }, 100));
        int frames = 0;
        while (storedIndex() != 1 && frames < 200) engine().runFrame(), ++frames;
        // Both passes count from about the moment the fill begins, or would have begun, so the
        // same 90 frames fit both.
        EXPECT_NEAR(frames, 90, 3) << closeWhileFilling;  // 1.5 s after the ad closed
        EXPECT_EQ(GameData::Coins(engine()), kLadder[0].Amount) << closeWhileFilling;
        b.OpenUI();
        engine().runFrame();
        expectLadderAt(1);
        // A second request shows that the closed screen left the box usable: rung 1 pays its 5
        // gems.
        watchAndWait();
        EXPECT_EQ(GameData::Gems(engine()), kLadder[1].Amount) << closeWhileFilling;
    }
}

}  // namespace
}  // namespace ts::test
