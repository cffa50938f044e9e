/*
 * Runs a ladder of ad rewards from the button press to the payout. onStart restores the stored
 * position first, because the drawing calls after it read that position. A press moves request_
 * from Idle to Waiting; the simulated ad ends in AdClose, which takes the rung and moves to
 * Filling; RewardUser pays and returns to Idle. The payout is reached through the bar's completion
 * call or through onFrame, whichever comes first. The position and the reward being paid sit in
 * engine state shared between boxes, while request_ belongs to one box.
 */
#include "game/rewards/RewardBox.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/services/LocalTime.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tweens.h"
#include "game/save/GameData.h"
#include "game/save/PrefKeys.h"
#include "game/session/SessionSteps.h"

namespace ts {

namespace {
struct Ladder {
    // Number of rungs taken, which is also the slot to pay next: at 2, slots 0 and 1 are done and
    // slot 2 follows.
    int index = 0;
    UserReward reward;
};

constexpr const char* kLoadingText = "LOADING..";

SceneObject* childOf(const Ref<SceneObject>& parent, int i) {
    SceneObject* p = parent.get();
    if (!p || i < 0 || static_cast<std::size_t>(i) >= p->childCount()) return nullptr;
    return &p->child(static_cast<std::size_t>(i));
}

SceneObject* childOf(SceneObject* parent, int i) {
    return childOf(Ref<SceneObject>(parent), i);
}

void setActive(SceneObject* object, bool on) {
    if (object) object->setActive(on);
}

// Both operands are cast because integer division would give 0 for every index from 0 to 5; index
// 3 gives 0.5 and index 6 a full bar.
float ladderFill(int index) {
    return static_cast<float>(index) / static_cast<float>(RewardBox::TOTAL_REWARDS);
}
}  // namespace

int& RewardBox::currentRewardIndex(Engine& engine) {
    return engine.state<Ladder>().index;
}

UserReward& RewardBox::currentReward(Engine& engine) {
    return engine.state<Ladder>().reward;
}

// ---------------------------------------------------------------- life cycle

void RewardBox::onCreate() {
    if (SceneObject* badgeLabel = childOf(remainingAdsBadge, 0))
        remainingAdsBadgeText = Ref<Label>(badgeLabel->get<Label>());
    if (Button* button = watchAdButton.get())
        if (SceneObject* buttonLabel = childOf(&button->object(), 0))
            watchAdButtonText = Ref<Label>(buttonLabel->get<Label>());
    // Read here, before a request can replace the text with kLoadingText; without a label it is an
    // empty string.
    watchAdButtonDefaultText = watchAdButtonText ? watchAdButtonText->text : std::string();
}

void RewardBox::onStart() {
    CheckForAvailableRewards();
    DrawRewardsUI();
    UpdateCoinsTextUI();
    UpdateGemsTextUI();
    UpdateRemainingRewardsTextUI();
    UpdateWatchedADsTextUI();
}

// Closing the screen ends the bar's animation on the spot, without its completion call. The
// rung was earned by the watched ad, so it is paid when the animation would have ended.
void RewardBox::onFrame() {
    if (request_ != Request::Filling) return;
    // While the tween runs, its completion call makes the payment, so this check keeps onFrame
    // from getting ahead of it.
    if (Image* bar = progressBarFill.get(); bar && engine().state<Tweens>().isFilling(*bar)) return;
    if (engine().clock().time() < fillEndsAt_) return;
    RewardUser();
}

// The watch request's routine ends with the object; a box switched off mid-request starts over.
void RewardBox::onDeactivate() {
    // A Filling request is left as it is, because its rung has been taken and onFrame still has to
    // pay it.
    if (request_ != Request::Waiting) return;
    setWatchLabel(watchAdButtonDefaultText);
    endRequest(true);
}

// ---------------------------------------------------------------- screen

void RewardBox::OpenUI() {
    session::setActive(rewardBoxUICanvas, true);
    session::setActive(mainMenuUIPanel, false);
}

void RewardBox::CloseUI() {
    session::setActive(rewardBoxUICanvas, false);
    session::setActive(mainMenuUIPanel, true);
}

// ---------------------------------------------------------------- watch request and payout

void RewardBox::WatchAdButtonClick() {
    if (request_ != Request::Idle) return;  // the locked button normally prevents this
    if (currentRewardIndex(engine()) >= TOTAL_REWARDS) {
        engine().log().info("RewardBox: no rewards are left in this ladder");
        return;
    }
    // Cleared for each request, or the flag left from the previous ad would make AdClose pay for
    // one that was not watched.
    isAdWatched = false;
    setWatchButton(false);
    setWatchLabel(kLoadingText);
    request_ = Request::Waiting;
    // A result of 0 is handled as a routine that did not start: it would not reach AdClose, so the
    // label and button are restored here.
    if (startRoutine(SimulateEditorRequestRewardAd()) == 0) {
        setWatchLabel(watchAdButtonDefaultText);
        endRequest(true);
    }
}

Routine RewardBox::SimulateEditorRequestRewardAd() {
    request_ = Request::Waiting;
    const float wait = engine().random().range(0.3f, 1.3f);
    co_await seconds(wait);
    isAdWatched = true;
    AdClose();
}

// Takes the rung but leaves the balances alone: the reward is copied and the shared index advanced
// now, while coins, gems and the stored position wait for RewardUser.
void RewardBox::AdClose() {
    if (request_ == Request::Filling) return;  // this request is already being paid
    setWatchLabel(watchAdButtonDefaultText);
    if (!isAdWatched) {
        endRequest(true);
        return;
    }
    int& index = currentRewardIndex(engine());
    // userRewards is a configured field and may hold fewer than six entries, so the index is
    // checked against both lengths; with four entries, slot 4 stops here.
    if (index < 0 || index >= TOTAL_REWARDS ||
        static_cast<std::size_t>(index) >= userRewards.size()) {
        engine().log().info(fmt::format("RewardBox: no reward is configured for slot {}", index));
        // The button comes back unless the ladder is used up: index 4 turns it on, index 6 leaves
        // it off.
        endRequest(index < TOTAL_REWARDS);
        return;
    }
    // The copy has to come before the increment. At index 2 this takes userRewards[2], then index
    // becomes 3 and the bar fills to 3/6, or 0.5.
    currentReward(engine()) = userRewards[static_cast<std::size_t>(index)];
    ++index;
    request_ = Request::Filling;
    // Set even when a tween starts, since onFrame needs the deadline if that tween is cut short.
    fillEndsAt_ = engine().clock().time() + kFillSeconds;
    // A bar that cannot animate (its screen closed, or none configured) leaves the payout to
    // onFrame, at the same moment.
    if (Image* bar = progressBarFill.get(); bar && bar->object().activeInHierarchy()) {
        // The callback holds a Ref and checks it instead of keeping a bare pointer, as the box may
        // be gone when the fill ends.
        Ref<RewardBox> self(this);
        engine().state<Tweens>().fillTo(*bar, ladderFill(index), kFillSeconds, [self] {
            if (RewardBox* box = self.get()) box->RewardUser();
        });
    }
}

void RewardBox::RewardUser() {
    // Two paths lead here, the tween's callback and onFrame; the first to arrive leaves Filling,
    // so the second pays nothing.
    if (request_ != Request::Filling) {
        engine().log().info("RewardBox.RewardUser: no reward is being paid");
        return;
    }
    // Has to precede MarkRewardAsCheked, which switches the button off after the last rung; in the
    // other order the button would come back on.
    endRequest(true);
    Engine& e = engine();
    const UserReward reward = currentReward(e);
    if (reward.RewardType == UserRewardType::Coins) {
        e.log().info(fmt::format("<color=orange>Coins Reward : +{}</color>", reward.Amount));
        GameData::addToCoins(e, reward.Amount);
        UpdateCoinsTextUI();
        if (ParticleEffect* fx = coinsRewardFx.get()) fx->play();
    } else if (reward.RewardType == UserRewardType::Gems) {
        e.log().info(fmt::format("<color=green>Gems Reward : +{}</color>", reward.Amount));
        GameData::addToGems(e, reward.Amount);
        UpdateGemsTextUI();
        if (ParticleEffect* fx = gemssRewardFx.get()) fx->play();
    }
    UpdateRemainingRewardsTextUI();
    UpdateWatchedADsTextUI();
    const int index = currentRewardIndex(e);
    // AdClose has already advanced the index, so the rung just paid is one lower: index 3 marks
    // slot 2.
    MarkRewardAsCheked(index - 1);
    e.prefs().setInt(keys::CurrentRewardIndex, currentRewardIndex(e));
    // The time is written at the sixth payout, and CheckForAvailableRewards later measures the
    // cooldown from it.
    if (currentRewardIndex(e) == TOTAL_REWARDS)
        e.prefs().setString(keys::RewardsCompletionDateTime,
                            LocalTime::toText(e.localTime().now()));
}

// ---------------------------------------------------------------- ladder state and drawing

void RewardBox::MarkRewardAsCheked(int rewardIndex) {
    setActive(childOf(rewardsParent, rewardIndex), false);
    setActive(childOf(rewardsCheckMarksParent, rewardIndex), true);
    // The fill follows the shared index, not rewardIndex. At a payout this equals the tween's end
    // value; in the loop at startup each call sets the same final fill.
    if (Image* bar = progressBarFill.get())
        bar->setFillAmount(ladderFill(currentRewardIndex(engine())));
    if (rewardIndex == TOTAL_REWARDS - 1) {
        setWatchButton(false);
        session::setActive(remainingAdsBadge, false);
        session::setActive(noMoreRewardsPanel, true);
        currentRewardIndex(engine()) = TOTAL_REWARDS;
    }
}

void RewardBox::CheckForAvailableRewards() {
    Engine& e = engine();
    PreferenceStore& prefs = e.prefs();
    int& index = currentRewardIndex(e);
    const int stored = prefs.getInt(keys::CurrentRewardIndex, 0);
    // A stored 9 becomes 6 and goes through the cooldown check below; a stored -2 becomes 0 and
    // starts the ladder afresh.
    index = std::clamp(stored, 0, TOTAL_REWARDS);
    if (index != stored)
        e.log().info(fmt::format("RewardBox: stored reward index {} is outside 0..{}; using {}",
                                 stored, TOTAL_REWARDS, index));
    if (index == TOTAL_REWARDS) {
        const LocalTime::Point now = e.localTime().now();
        const std::string text =
            prefs.getString(keys::RewardsCompletionDateTime, LocalTime::toText(now));
        const auto completedAt = LocalTime::parse(text);
        bool reopen = false;
        if (!completedAt) {
            // Counted as long past: a lost timestamp must not lock the ladder for good.
            e.log().info("RewardBox: the stored completion time \"" + text +
                         "\" cannot be read; the rewards open again");
            reopen = true;
        } else {
            const double elapsed = LocalTime::minutesBetween(now, *completedAt);
            e.log().info(fmt::format("Time Passed Since Last Reward: {}", elapsed));
            // With a wait of 60, a ladder finished 45 minutes ago stays closed and logs 15 left;
            // at exactly 60 it reopens.
            reopen = elapsed >= waitTimeToActivateRewards;
            if (!reopen)
                e.log().info(
                    fmt::format("wait for {} Minutes", waitTimeToActivateRewards - elapsed));
        }
        if (reopen) {
            prefs.setString(keys::RewardsCompletionDateTime, "");
            prefs.setInt(keys::CurrentRewardIndex, 0);
            index = 0;
        }
    }
    // Restores the marks of the paid slots; at 6, the call for slot 5 also closes the ladder.
    for (int slot = 0; slot < currentRewardIndex(e); ++slot) MarkRewardAsCheked(slot);
}

void RewardBox::DrawRewardsUI() {
    for (int slot = std::max(currentRewardIndex(engine()), 0); slot < TOTAL_REWARDS; ++slot) {
        SceneObject* holder = childOf(rewardsParent, slot);
        if (!holder || static_cast<std::size_t>(slot) >= userRewards.size()) continue;
        const UserReward& reward = userRewards[static_cast<std::size_t>(slot)];
        if (SceneObject* icon = childOf(holder, 1))
            if (Image* image = icon->get<Image>()) image->sprite = reward.Icon;
        if (SceneObject* amount = childOf(holder, 2))
            if (Label* label = amount->get<Label>()) label->text = std::to_string(reward.Amount);
    }
}

void RewardBox::UpdateCoinsTextUI() {
    session::setText(coinsText, std::to_string(GameData::Coins(engine())));
}

void RewardBox::UpdateGemsTextUI() {
    session::setText(gemsText, std::to_string(GameData::Gems(engine())));
}

void RewardBox::UpdateRemainingRewardsTextUI() {
    session::setText(remainingAdsBadgeText,
                     std::to_string(TOTAL_REWARDS - currentRewardIndex(engine())));
}

void RewardBox::UpdateWatchedADsTextUI() {
    session::setText(watchedAdsText,
                     fmt::format("{}/{}", currentRewardIndex(engine()), TOTAL_REWARDS));
}

// ---------------------------------------------------------------- helpers

void RewardBox::setWatchButton(bool interactable) {
    if (Button* button = watchAdButton.get()) button->interactable = interactable;
}

void RewardBox::setWatchLabel(const std::string& text) {
    session::setText(watchAdButtonText, text);
}

// Each path that ends a request comes through here, so request_ and the button change together.
void RewardBox::endRequest(bool buttonOn) {
    request_ = Request::Idle;
    setWatchButton(buttonOn);
}

namespace {
const Registration<RewardBox> rewardBoxRegistration{
    "RewardBox", [](TypeBuilder<RewardBox>& t) {
        using R = RewardBox;
        // The quoted names are separate from the C++ ones, so renaming a member does not rename
        // its registered field.
        t.field("rewardBoxUICanvas", &R::rewardBoxUICanvas)
            .field("mainMenuUIPanel", &R::mainMenuUIPanel)
            .field("rewardsParent", &R::rewardsParent)
            .field("rewardsCheckMarksParent", &R::rewardsCheckMarksParent)
            .field("noMoreRewardsPanel", &R::noMoreRewardsPanel)
            .field("progressBarFill", &R::progressBarFill)
            .field("remainingAdsBadge", &R::remainingAdsBadge)
            .field("watchAdButton", &R::watchAdButton)
            .field("watchedAdsText", &R::watchedAdsText)
            .field("coinsText", &R::coinsText)
            .field("gemsText", &R::gemsText)
            .field("coinsRewardFx", &R::coinsRewardFx)
            .field("gemssRewardFx", &R::gemssRewardFx)
            .field("waitTimeToActivateRewards", &R::waitTimeToActivateRewards)
            .field("userRewards", &R::userRewards)
            .field("isAdWatched", &R::isAdWatched)
            .field("remainingAdsBadgeText", &R::remainingAdsBadgeText)
            .field("watchAdButtonText", &R::watchAdButtonText)
            .field("watchAdButtonDefaultText", &R::watchAdButtonDefaultText);
        t.op("OpenUI", &R::OpenUI)
            .op("CloseUI", &R::CloseUI)
            .op("WatchAdButtonClick", &R::WatchAdButtonClick)
            .op("SimulateEditorRequestRewardAd", &R::SimulateEditorRequestRewardAd)
            .op("AdClose", &R::AdClose)
            .op("RewardUser", &R::RewardUser)
            .op("MarkRewardAsCheked", &R::MarkRewardAsCheked)
            .op("CheckForAvailableRewards", &R::CheckForAvailableRewards)
            .op("DrawRewardsUI", &R::DrawRewardsUI)
            .op("UpdateCoinsTextUI", &R::UpdateCoinsTextUI)
            .op("UpdateGemsTextUI", &R::UpdateGemsTextUI)
            .op("UpdateRemainingRewardsTextUI", &R::UpdateRemainingRewardsTextUI)
            .op("UpdateWatchedADsTextUI", &R::UpdateWatchedADsTextUI);
    }};
}  // namespace

}  // namespace ts
