#pragma once
// The large banner: while its object is active it waits, checking once a frame, until
// advertising is ready, then requests and shows a medium-rectangle banner (or removes the
// current one, as configured); when its object becomes inactive it can remove it again. The
// large banner has one slot in the engine run, shared by every NativeBanner: the newest request
// owns it, and any component's DestroyAd() destroys that view.
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "game/ads/AdPosition.h"

namespace ts {

class BannerView;
class Engine;
struct AdError;

class NativeBanner : public Component {
  public:
    /// What to do with the large banner.
    enum class BigBanner { Show = 0, Hide = 1 };

    /// The current large banner of this engine run, or empty.
    static std::shared_ptr<BannerView>& BigBannerView(Engine& engine);

    /// True when the facade and the ad service exist and the service has initialised.
    bool checkMe() const;
    /// Destroys the view in the slot, if any, and empties the slot.
    void DestroyAd();
    /// Not initialised: the toast "not initilized ". Otherwise creates, loads and shows a new
    /// large banner into the slot (a view already there stays).
    void RequestBanner();

    void HandleOnBigBannerAdLoaded();
    void HandleOnBigBannerAdFailedToLoad(const AdError& error);
    void HandleOnBigBannerAdOpened();
    void HandleOnBigBannerAdClosed();

    // Configured fields, in declaration order.
    AdPosition adPosition = AdPosition::Center;
    /// Kept from the layout tools; the banner always has the medium-rectangle size.
    int width = 400;
    int height = 400;
    /// Once the object is active and advertising is ready: request (Show) or destroy (Hide).
    BigBanner OnActive = BigBanner::Show;
    /// When the object becomes inactive: destroy (Hide) or leave the banner (Show).
    BigBanner OnDeactive = BigBanner::Hide;

  protected:
    void onActivate() override;
    void onDeactivate() override;

  private:
    Routine waitThenAct();
};

template <class E>
struct EnumNames;

template <>
struct EnumNames<NativeBanner::BigBanner> {
    static constexpr std::array<const char*, 2> names{"Show", "Hide"};
};

}  // namespace ts
