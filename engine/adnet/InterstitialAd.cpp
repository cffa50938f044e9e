#include "engine/adnet/InterstitialAd.h"

#include <utility>

namespace ts {

std::shared_ptr<InterstitialAd> InterstitialAd::create(AdNetwork& network, std::string unitId) {
    return std::shared_ptr<InterstitialAd>(new InterstitialAd(network, std::move(unitId)));
}

void InterstitialAd::load(AdNetwork& network, std::string unitId, const AdRequest& request,
                          LoadCallback callback) {
    create(network, std::move(unitId))
        ->startLoad(request,
                    [callback = std::move(callback)](const std::shared_ptr<FullScreenAd>& ad,
                                                     const std::optional<AdError>& error) {
                        if (callback) callback(std::static_pointer_cast<InterstitialAd>(ad), error);
                    });
}

}  // namespace ts
