#pragma once
// What interstitials, rewarded ads and rewarded interstitials share: a load for one ad unit, a
// loaded flag, a presentation on the network's screen and the events around it.
//
// Life of one ad object: load() -> onLoaded or onFailedToLoad; show() -> onOpened, onImpression,
// (a reward, for the rewarded kinds) and onClosed, or onFailedToShow. A shown ad is used up:
// isLoaded() turns false as it goes on screen, and it must load again before it shows again.
// Events always arrive on the main loop, never inside the call that caused them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/adnet/AdError.h"
#include "engine/adnet/AdEvent.h"
#include "engine/adnet/AdFormat.h"
#include "engine/adnet/AdRequest.h"
#include "engine/adnet/Reward.h"
#include "engine/core/Ref.h"

namespace ts {

class AdNetwork;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
  public:
    virtual ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    /// The ad unit this object serves.
    const std::string& unitId() const { return unitId_; }
    /// The kind of ad.
    virtual AdFormat format() const = 0;

    /// Asks the network for an ad; onLoaded or onFailedToLoad follows after the latency. A new
    /// load replaces one still under way, whose result is then dropped.
    void load(const AdRequest& request);
    /// True between a successful load and the next show (or destroy).
    bool isLoaded() const { return loaded_; }
    /// True while a load is under way.
    bool isLoading() const { return loading_; }
    /// True when show() would put the ad on screen: loaded, not destroyed, network still there
    /// and no other full-screen ad showing.
    bool canShow() const;
    /// Releases the ad: it leaves the screen if it is showing, and from now on every call is
    /// ignored and no event fires, not even one already on its way.
    void destroy();
    /// True after destroy().
    bool isDestroyed() const { return destroyed_; }

    /// A load filled; the ad can be shown.
    AdEvent<> onLoaded;
    /// A load failed; the error says why (no fill, invalid request).
    AdEvent<const AdError&> onFailedToLoad;
    /// The ad went on screen.
    AdEvent<> onOpened;
    /// The ad counted as seen (right after it opens).
    AdEvent<> onImpression;
    /// The ad left the screen; for the rewarded kinds this follows the reward, if any.
    AdEvent<> onClosed;
    /// show() was refused: not loaded, or another full-screen ad is on screen.
    AdEvent<const AdError&> onFailedToShow;

  protected:
    /// Result of a load as the static load helpers see it: the ad itself, or null and the error.
    using LoadDone = std::function<void(const std::shared_ptr<FullScreenAd>& ad,
                                        const std::optional<AdError>& error)>;

    FullScreenAd(AdNetwork& network, std::string unitId);
    /// load(), then `done` after the events have fired.
    void startLoad(const AdRequest& request, LoadDone done);
    /// The static load helpers of the kinds: loads `ad` and hands it to `callback` as its own
    /// kind (or null and the error).
    template <class Ad, class Callback>
    static void loadThen(const std::shared_ptr<Ad>& ad, const AdRequest& request,
                         Callback callback) {
        std::shared_ptr<FullScreenAd> base = ad;
        base->startLoad(
            request, [callback = std::move(callback)](const std::shared_ptr<FullScreenAd>& loaded,
                                                      const std::optional<AdError>& error) {
                if (callback) callback(std::static_pointer_cast<Ad>(loaded), error);
            });
    }
    /// Puts the ad on screen, or reports onFailedToShow.
    void present();
    /// True for the kinds that pay when watched to the end.
    virtual bool paysReward() const { return false; }
    /// Pays `reward` (main loop; only called while not destroyed).
    virtual void earnReward(const Reward& reward);

  private:
    friend class AdNetwork;
    void completeLoad(std::uint64_t generation, const std::optional<AdError>& error,
                      const LoadDone& done);
    void fireOpened();
    void fireImpression();
    void fireReward(const Reward& reward);
    void fireClosed();
    void fireFailedToShow(const AdError& error);

    Ref<AdNetwork> network_;
    std::string unitId_;
    bool loaded_ = false;
    bool loading_ = false;
    bool destroyed_ = false;
    std::uint64_t generation_ = 0;  // identifies the latest load; older results are dropped
};

}  // namespace ts
