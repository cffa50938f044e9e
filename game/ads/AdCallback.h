#pragma once
// Ad network callbacks run inside the main loop's hand-off queue, where an exception would end
// the whole frame. Each one the ad components subscribe goes through whileAlive: it runs only
// while its component is still there, and a failure inside it becomes an error line of the log.
//
// Every ad the components load reports the same four events (loaded, failed to load, opening,
// closed); placeAd puts a new ad in its slot with the owner's four handlers, and
// requestBannerView does the whole request of a banner view.
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "engine/adnet/AdError.h"
#include "engine/adnet/AdNetwork.h"
#include "engine/adnet/AdPosition.h"
#include "engine/adnet/AdRequest.h"
#include "engine/adnet/AdSize.h"
#include "engine/adnet/BannerView.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace ts {

/// A callable that runs `fn(owner, args...)` while `owner` lives and logs what it throws.
template <class C, class F>
auto whileAlive(C& owner, F fn) {
    return [ref = Ref<C>(&owner), fn = std::move(fn)](auto&&... args) {
        C* self = ref.get();
        if (!self) return;
        try {
            fn(*self, std::forward<decltype(args)>(args)...);
        } catch (const std::exception& e) {
            self->engine().log().error(e.what());
        }
    };
}

/// An owner's handlers of the four events of a loaded ad.
template <class C>
struct AdHandlers {
    void (C::*loaded)();
    void (C::*failedToLoad)(const AdError&);
    void (C::*opened)();
    void (C::*closed)();
};

/// Puts `ad` in `slot` (an ad the slot held before is neither hidden nor destroyed) and
/// subscribes `owner`'s handlers, each through whileAlive. Returns the ad, to be loaded.
template <class C, class Ad>
Ad& placeAd(std::shared_ptr<Ad>& slot, std::shared_ptr<Ad> ad, C& owner,
            const AdHandlers<C>& handlers) {
    slot = ad;
    ad->onLoaded.subscribe(whileAlive(owner, [f = handlers.loaded](C& self) { (self.*f)(); }));
    ad->onFailedToLoad.subscribe(whileAlive(
        owner, [f = handlers.failedToLoad](C& self, const AdError& error) { (self.*f)(error); }));
    ad->onOpened.subscribe(whileAlive(owner, [f = handlers.opened](C& self) { (self.*f)(); }));
    ad->onClosed.subscribe(whileAlive(owner, [f = handlers.closed](C& self) { (self.*f)(); }));
    return *ad;
}

/// A new banner view for `unitId` in `slot`, with `owner`'s handlers, loading with an empty
/// request; returns it.
template <class C>
BannerView& requestBannerView(std::shared_ptr<BannerView>& slot, const std::string& unitId,
                              AdSize size, AdPosition position, C& owner,
                              const AdHandlers<C>& handlers) {
    BannerView& view = placeAd(
        slot,
        BannerView::create(owner.engine().template state<AdNetwork>(), unitId, size, position),
        owner, handlers);
    view.load(AdRequest{});
    return view;
}

}  // namespace ts
