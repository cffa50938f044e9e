#pragma once
// The reward box screen of the main menu: a ladder of six rewards, one per watched ad, paid in
// coins or gems through GameData; once all six are paid the ladder reopens only after
// `waitTimeToActivateRewards` minutes. The ladder position is shared by every box of the run
// and kept under "CurrentRewardIndex"; it reaches the store only at a payout, so quitting
// during the fill animation pays nothing and offers the same reward next time.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/rewards/UserReward.h"

namespace ts {

class Button;
class Engine;
class Image;
class Label;
class ParticleEffect;
class SceneObject;

class RewardBox : public Component {
  public:
    /// Length of the ladder.
    static constexpr int TOTAL_REWARDS = 6;
    /// Seconds the progress bar takes to fill one rung.
    static constexpr double kFillSeconds = 1.5;

    /// Rewards already paid in the current ladder (0..6), shared by every box of this run.
    static int& currentRewardIndex(Engine& engine);
    /// The reward being paid, copied when a watched request ends.
    static UserReward& currentReward(Engine& engine);

    /// Shows the reward box screen, hides the main-menu panel.
    void OpenUI();
    /// Hides the reward box screen, shows the main-menu panel.
    void CloseUI();
    /// Starts a watch request: button locked and labelled "LOADING..".
    void WatchAdButtonClick();
    /// The watch request: waits 0.3 to 1.3 s of scaled time, then counts as watched.
    Routine SimulateEditorRequestRewardAd();
    /// Ends a watch request: a watched one fills the bar one rung and pays when it is full.
    void AdClose();
    /// Pays `currentReward` and stores the ladder position.
    void RewardUser();
    /// Shows slot `rewardIndex` as paid; the last slot also closes the ladder.
    void MarkRewardAsCheked(int rewardIndex);
    /// Reads the ladder position and reopens a used-up ladder once the cooldown has passed.
    void CheckForAvailableRewards();
    /// Icons and amounts of the unpaid slots.
    void DrawRewardsUI();
    void UpdateCoinsTextUI();
    void UpdateGemsTextUI();
    /// The badge: rewards left.
    void UpdateRemainingRewardsTextUI();
    /// "k/6".
    void UpdateWatchedADsTextUI();

    // Configured fields, in declaration order.
    Ref<SceneObject> rewardBoxUICanvas;
    Ref<SceneObject> mainMenuUIPanel;
    /// Six slots; in each, child 1 holds the icon image and child 2 the amount label.
    Ref<SceneObject> rewardsParent;
    /// Six check marks, one per slot.
    Ref<SceneObject> rewardsCheckMarksParent;
    Ref<SceneObject> noMoreRewardsPanel;
    Ref<Image> progressBarFill;
    /// Child 0 holds the badge's label.
    Ref<SceneObject> remainingAdsBadge;
    /// Child 0 of its object holds the button's label.
    Ref<Button> watchAdButton;
    Ref<Label> watchedAdsText;
    Ref<Label> coinsText;
    Ref<Label> gemsText;
    Ref<ParticleEffect> coinsRewardFx;
    Ref<ParticleEffect> gemssRewardFx;
    /// Minutes between the sixth payout and a fresh ladder.
    double waitTimeToActivateRewards = 0;
    /// Entry i is the reward of slot i.
    std::vector<UserReward> userRewards = std::vector<UserReward>(TOTAL_REWARDS);
    /// Whether the running watch request ended with a watched ad.
    bool isAdWatched = false;

    // Filled when the component is created.
    Ref<Label> remainingAdsBadgeText;
    Ref<Label> watchAdButtonText;
    /// The watch button's label as the scene gives it, put back after every request.
    std::string watchAdButtonDefaultText;

  protected:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDeactivate() override;

  private:
    /// Where the one watch request of this box stands.
    enum class Request { Idle, Waiting, Filling };

    void setWatchButton(bool interactable);
    void setWatchLabel(const std::string& text);
    void endRequest(bool buttonOn);

    Request request_ = Request::Idle;
    /// Scaled time at which the running fill ends and its rung is paid.
    double fillEndsAt_ = 0;
};

}  // namespace ts
