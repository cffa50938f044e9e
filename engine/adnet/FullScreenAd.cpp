/*
 * Runs the load and show cycle shared by the full-screen ad kinds. A load is handed to the network
 * and its result comes back through completeLoad(); present() offers a loaded ad to the network or
 * posts the refusal. The fire methods go quiet once destroyed_ is set. Ads must be owned by a
 * shared_ptr, since loading and presenting call shared_from_this().
 */
#include "engine/adnet/FullScreenAd.h"

#include <fmt/format.h>

#include <utility>

#include "engine/adnet/AdNetwork.h"

namespace ts {

FullScreenAd::FullScreenAd(AdNetwork& network, std::string unitId)
    : network_(network), unitId_(std::move(unitId)) {}

FullScreenAd::~FullScreenAd() = default;

void FullScreenAd::load(const AdRequest& request) {
    startLoad(request, nullptr);
}

bool FullScreenAd::canShow() const {
    const AdNetwork* network = network_.get();
    return network && loaded_ && !destroyed_ && !network->showing();
}

void FullScreenAd::destroy() {
    if (destroyed_) return;
    // The network may hold the last reference while the ad is on screen.
    const auto keep = weak_from_this().lock();
    // Set before dismiss(), so a fire call made from inside it already finds the ad destroyed and
    // stays silent.
    destroyed_ = true;
    loaded_ = false;
    loading_ = false;
    if (AdNetwork* network = network_.get()) network->dismiss(*this);
}

void FullScreenAd::startLoad(const AdRequest&, LoadDone done) {
    AdNetwork* network = network_.get();
    if (destroyed_ || !network) return;
    // Loading twice gives generations 1 and 2; when result 1 arrives, completeLoad() sees 1 != 2
    // and drops it, `done` included.
    const std::uint64_t generation = ++generation_;
    loaded_ = false;
    loading_ = true;
    // The closure owns the ad, so a caller may let go of it while the load is pending.
    network->scheduleLoad(
        format(), unitId_, std::nullopt,
        [self = shared_from_this(), generation, done = std::move(done)](
            const std::optional<AdError>& error) { self->completeLoad(generation, error, done); });
}

void FullScreenAd::present() {
    AdNetwork* network = network_.get();
    if (destroyed_ || !network) return;
    auto self = shared_from_this();
    std::optional<AdError> refused;
    if (!loaded_) {
        refused = AdError{
            AdErrorCode::NotReady,
            fmt::format("The {} ad for unit '{}' is not loaded.", toString(format()), unitId_)};
    } else {
        // Used up from the moment it goes on screen, so a second show() cannot replay it.
        loaded_ = false;
        refused = network->present(self);
        // A refused ad was not used up, so it can be shown later without a new load.
        if (refused) loaded_ = true;
    }
    if (refused) network->post([self, error = *refused] { self->fireFailedToShow(error); });
}

void FullScreenAd::earnReward(const Reward&) {}

void FullScreenAd::completeLoad(std::uint64_t generation, const std::optional<AdError>& error,
                                const LoadDone& done) {
    if (destroyed_ || generation != generation_) return;
    loading_ = false;
    loaded_ = !error;
    if (error)
        onFailedToLoad.fire(*error);
    else
        onLoaded.fire();
    // Runs even if a handler above destroyed the ad or started another load.
    if (done) done(error ? nullptr : shared_from_this(), error);
}

void FullScreenAd::fireOpened() {
    if (!destroyed_) onOpened.fire();
}

void FullScreenAd::fireImpression() {
    if (!destroyed_) onImpression.fire();
}

void FullScreenAd::fireReward(const Reward& reward) {
    if (!destroyed_) earnReward(reward);
}

void FullScreenAd::fireClosed() {
    if (!destroyed_) onClosed.fire();
}

void FullScreenAd::fireFailedToShow(const AdError& error) {
    if (!destroyed_) onFailedToShow.fire(error);
}

}  // namespace ts
