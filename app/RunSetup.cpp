#include "app/RunSetup.h"

#include <fmt/format.h>

#include <cstdio>

#include "engine/adnet/AdNetwork.h"
#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/analytics/AnalyticsSdk.h"
#include "engine/analytics/AnalyticsService.h"
#include "engine/core/Engine.h"
#include "engine/records/RecordStore.h"
#include "engine/scene/Content.h"
#include "engine/services/App.h"
#include "engine/services/LocalTime.h"
#include "game/ads/AdSettings.h"
#include "game/menus/WebPages.h"
#include "game/records/Records.h"

namespace ts {
namespace {

void applyPlatform(Engine& engine, const Content& content) {
    const std::string platform = content.setting("/platform", "desktop");
    if (platform == "desktop")
        engine.app().setPlatform(Platform::Desktop);
    else if (platform == "android")
        engine.app().setPlatform(Platform::Android);
    else if (platform == "iphone")
        engine.app().setPlatform(Platform::IPhone);
    else
        throw ContentError(fmt::format("{}: /platform: expected desktop, android or iphone, not \"{}\"",
                                       (content.dir() / "settings.json").string(), platform));
}

double numberSetting(const Content& content, const char* pointer, double def) {
    auto ptr = nlohmann::json::json_pointer(pointer);
    const auto& s = content.settings();
    if (!s.contains(ptr)) return def;
    if (!s[ptr].is_number())
        throw ContentError(fmt::format("{}: {}: expected a number",
                                       (content.dir() / "settings.json").string(), pointer));
    return s[ptr].get<double>();
}

}  // namespace

void prepareRun(Engine& engine, const Content& content, const RunOptions& options) {
    applyPlatform(engine, content);
    content.registerScenes(engine);
    WebPages::load(engine, content);
    AdSettings::load(engine, content);

    auto& ads = engine.state<AdNetwork>();
    auto config = ads.config();
    config.fillRate = numberSetting(content, "/ads/fillRate", config.fillRate);
    config.latencySeconds = numberSetting(content, "/ads/latencySeconds", config.latencySeconds);
    config.wallClock = options.wallClockAds;
    ads.configure(config);

    std::shared_ptr<AnalyticsOutbox> outbox;
    if (!options.dataDir.empty()) {
        try {
            outbox = AnalyticsOutbox::openFile(options.dataDir / AnalyticsOutbox::kFileName);
        } catch (const AnalyticsOutboxError& e) {
            // Analytics must never keep the game from starting; the bad file is left as it is.
            std::fprintf(stderr, "trailspin: analytics kept in memory this run: %s\n", e.what());
        }
    }
    if (!outbox) outbox = AnalyticsOutbox::inMemory();
    // Timestamps follow the run's own clock, so headless runs stay repeatable.
    outbox->setClock([&engine] { return engine.localTime().now(); });
    engine.state<AnalyticsSdk>().attach(outbox);
    engine.state<AnalyticsService>().attach(outbox);

    if (!options.dataDir.empty()) {
        try {
            engine.state<Records>().attach(
                RecordStore::openFile(options.dataDir / RecordStore::kFileName));
        } catch (const RecordStoreError& e) {
            // The file is left as it is and the game plays on; the first ride says so.
            engine.state<Records>().turnOff(e.what());
        }
    }
}

}  // namespace ts
