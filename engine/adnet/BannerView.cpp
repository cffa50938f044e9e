/*
 * Implements a banner's life from creation through loads, visibility and clicks to destruction.
 * The network holds a shared reference from create until destroy, while the view refers back to it
 * weakly and ignores loads and clicks once it is gone. Each load takes a new generation number,
 * and completeLoad accepts only the newest one's result.
 */
#include "engine/adnet/BannerView.h"

#include <fmt/format.h>

#include <utility>

#include "engine/adnet/AdNetwork.h"

namespace ts {

std::shared_ptr<BannerView> BannerView::create(AdNetwork& network, std::string unitId, AdSize size,
                                               AdPosition position) {
    std::shared_ptr<BannerView> view(new BannerView(network, std::move(unitId), size, position));
    network.addBanner(view);
    return view;
}

BannerView::BannerView(AdNetwork& network, std::string unitId, AdSize size, AdPosition position)
    : network_(network), unitId_(std::move(unitId)), size_(size), position_(position) {}

void BannerView::load(const AdRequest&) {
    AdNetwork* network = network_.get();
    if (destroyed_ || !network) return;
    // If a second load starts before the first returns, the first result carries 1 while
    // generation_ is 2, so it is dropped without an event. loaded_ stays as it was until the new
    // result arrives.
    const std::uint64_t generation = ++generation_;
    loading_ = true;
    std::optional<AdError> refusal;
    if (!size_.valid())
        refusal = AdError{AdErrorCode::InvalidRequest,
                          fmt::format("Invalid ad request: a banner cannot be {} x {}.",
                                      size_.width, size_.height)};
    network->scheduleLoad(
        AdFormat::Banner, unitId_, std::move(refusal),
        [self = shared_from_this(), generation](const std::optional<AdError>& error) {
            self->completeLoad(generation, error);
        });
}

void BannerView::show() {
    if (!destroyed_) shown_ = true;
}

void BannerView::hide() {
    if (!destroyed_) shown_ = false;
}

void BannerView::destroy() {
    if (destroyed_) return;
    // The network may hold the last reference.
    const auto keep = weak_from_this().lock();
    // The flags are set before the network lets go, and results or clicks still queued check
    // destroyed_ and fire nothing.
    destroyed_ = true;
    shown_ = false;
    loaded_ = false;
    loading_ = false;
    if (AdNetwork* network = network_.get()) network->removeBanner(*this);
}

void BannerView::click() {
    AdNetwork* network = network_.get();
    if (destroyed_ || !network || !loaded_ || !shown_) return;
    network->post([self = shared_from_this()] {
        if (!self->destroyed_) self->onOpened.fire();
    });
    // A separate task with its own check, because an onOpened handler may destroy the view.
    network->post([self = shared_from_this()] {
        if (!self->destroyed_) self->onClosed.fire();
    });
}

void BannerView::completeLoad(std::uint64_t generation, const std::optional<AdError>& error) {
    if (destroyed_ || generation != generation_) return;
    // State is settled before the event fires, so a handler can call load again without its
    // loading_ flag being overwritten afterwards.
    loading_ = false;
    loaded_ = !error;
    if (error)
        onFailedToLoad.fire(*error);
    else
        onLoaded.fire();
}

}  // namespace ts
