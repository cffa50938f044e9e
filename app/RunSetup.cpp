#include "app/RunSetup.h"

#include <fmt/format.h>

#include <cstdio>
#include <ostream>

#include "engine/adnet/AdNetwork.h"
#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/analytics/AnalyticsSdk.h"
#include "engine/analytics/AnalyticsService.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/records/RecordStore.h"
#include "engine/scene/Content.h"
#include "engine/services/App.h"
#include "engine/services/LocalTime.h"
#include "game/ads/AdSettings.h"
#include "game/menus/WebPages.h"
#include "game/records/Records.h"

namespace ts {
namespace {

// A minute between two interstitials, as players of phone games are used to; the first one
// waits as long after the start.
constexpr double kInterstitialCapSeconds = 60;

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

}  // namespace

void prepareRun(Engine& engine, const Content& content, const RunOptions& options) {
    applyPlatform(engine, content);
    content.registerScenes(engine);
    WebPages::load(engine, content);
    AdSettings::load(engine, content);

    auto& ads = engine.state<AdNetwork>();
    auto config = ads.config();
    config.fillRate = content.numberSetting("/ads/fillRate", config.fillRate);
    config.latencySeconds = content.numberSetting("/ads/latencySeconds", config.latencySeconds);
    config.interstitialCapSeconds =
        content.numberSetting("/ads/interstitialCapSeconds", kInterstitialCapSeconds);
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

ExitCode runSavingFrames(std::ostream& err, const std::function<ExitCode()>& loop) {
    try {
        return loop();
    } catch (const PreferenceStoreError& e) {
        err << "trailspin: the game stopped, a save could not be written: " << e.what()
            << std::endl;
        return ExitCode::SaveFailed;
    }
}

}  // namespace ts
