#pragma once
// A banner view: an ad strip of one size, anchored at one screen position, loaded on request.
//
// A view is on the network's screen from creation until destroy(): replacing the game's
// reference to it does not take it down. show() and hide() only switch its visibility; front
// ends draw a view that is loaded and shown. A destroyed view ignores every later call and fires
// no more events. Events arrive on the main loop, never inside the call that caused them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/adnet/AdError.h"
#include "engine/adnet/AdEvent.h"
#include "engine/adnet/AdPosition.h"
#include "engine/adnet/AdRequest.h"
#include "engine/adnet/AdSize.h"
#include "engine/core/Ref.h"

namespace ts {

class AdNetwork;

class BannerView : public std::enable_shared_from_this<BannerView> {
  public:
    /// A new, unloaded and shown view; subscribe to its events, then load() it.
    static std::shared_ptr<BannerView> create(AdNetwork& network, std::string unitId, AdSize size,
                                              AdPosition position);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    /// Asks for an ad; onLoaded or onFailedToLoad follows after the latency. A view whose size
    /// is not valid() fails with an invalid-request error. A new load replaces one under way.
    void load(const AdRequest& request);
    /// Makes the view visible (it is from creation on).
    void show();
    /// Makes the view invisible; it keeps its ad.
    void hide();
    /// Takes the view off the screen for good.
    void destroy();
    /// The player taps the view: its page opens (onOpened) and is closed again (onClosed).
    /// Only a loaded, shown view can be tapped.
    void click();

    bool isLoaded() const { return loaded_; }
    bool isLoading() const { return loading_; }
    /// The visibility switch; the view is drawn when this and isLoaded() hold.
    bool isShown() const { return shown_; }
    bool isDestroyed() const { return destroyed_; }
    const std::string& unitId() const { return unitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

    /// An ad arrived; the view shows it (when shown).
    AdEvent<> onLoaded;
    /// A load failed; the error says why.
    AdEvent<const AdError&> onFailedToLoad;
    /// The view's page opened after a tap.
    AdEvent<> onOpened;
    /// The page closed and the player is back in the game.
    AdEvent<> onClosed;

  private:
    BannerView(AdNetwork& network, std::string unitId, AdSize size, AdPosition position);
    void completeLoad(std::uint64_t generation, const std::optional<AdError>& error);

    Ref<AdNetwork> network_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool loading_ = false;
    bool shown_ = true;
    bool destroyed_ = false;
    std::uint64_t generation_ = 0;  // identifies the latest load; older results are dropped
};

}  // namespace ts
