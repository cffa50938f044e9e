#include "game/ads/AdSettings.h"

#include "engine/core/Engine.h"
#include "engine/scene/Content.h"

namespace ts {

AdSettings& AdSettings::of(Engine& engine) {
    return engine.state<AdSettings>();
}

void AdSettings::load(Engine& engine, const Content& content) {
    AdSettings& s = of(engine);
    s.probeAddress = content.setting("/probeAddress");
    s.admobAppID = content.setting("/ads/units/admobAppID");
    s.admobBanner = content.setting("/ads/units/admobBanner");
    s.admobBigBanner = content.setting("/ads/units/admobBigBanner");
    s.admobFailoverBanner = content.setting("/ads/units/admobFailoverBanner");
    s.admobInterstial = content.setting("/ads/units/admobInterstial");
    s.admobRewardedInterstial = content.setting("/ads/units/admobRewardedInterstial");
    s.admobRewarded = content.setting("/ads/units/admobRewarded");
}

}  // namespace ts
