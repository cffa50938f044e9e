/*
 * Keeps one settings record per engine run, filled from the content folder and searched by field
 * name.
 */
#include "game/ads/AdSettings.h"

#include "engine/core/Engine.h"
#include "engine/scene/Content.h"
#include "game/ads/AdsManager_ZL.h"

namespace ts {

const std::string& AdSettings::id(std::string_view name) const {
    // The function returns a reference, so a miss needs an empty string that outlives the call.
    static const std::string kNone;
    const auto found = ids.find(name);
    return found == ids.end() ? kNone : found->second;
}

AdSettings& AdSettings::of(Engine& engine) {
    return engine.state<AdSettings>();
}

void AdSettings::load(Engine& engine, const Content& content) {
    AdSettings& s = of(engine);
    s.probeAddress = content.setting("/probeAddress");
    for (const AdIdField& id : kAdIdFields)
        s.ids[std::string(id.name)] = content.setting("/ads/units/" + std::string(id.name));
}

}  // namespace ts
