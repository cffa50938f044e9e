#pragma once
// The ad debug panel: buttons that drive the banner and interstitial paths of the facade, and a
// test reward that raises the "Score" preference key shown in its label.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class AdsManager_ZL;
class Label;

class TestAdCalls : public Component {
  public:
    /// Score added by one AddReward().
    static constexpr int kRewardScore = 300;

    /// "Calling Banner", then the facade's ShowBanner() and "Calling banner " when there is one.
    void ShowBanner();
    /// The facade's HideBanner().
    void HideBanner();
    /// The facade's CallInterstitialAd(GameEnd, false).
    void InterStitial();
    /// The facade's ad caller asked for an interstitial (GamePause, false), despite the name.
    void VideoAd();
    /// Raises "Score" by 300 and shows the new value.
    void AddReward();

    /// Shows "Score".
    Ref<Label> RewardedText;

  protected:
    void onStart() override;

  private:
    void showScore();
};

}  // namespace ts
