/*
 * Builds started engines from one set of settings, as often as asked. Content is loaded once and
 * reused by later launches until useContent() replaces it, while each launch opens the preference
 * file again. deletePrefs() works on the files alone, so it belongs before the launch that should
 * start fresh.
 */
#include "app/HeadlessLauncher.h"

#include <fmt/format.h>

#include <system_error>

#include "app/RunSetup.h"
#include "app/SceneLoading.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/records/RecordStore.h"
#include "engine/scene/Content.h"
#include "engine/services/App.h"

namespace ts {

HeadlessLauncher::HeadlessLauncher(Settings settings) : settings_(std::move(settings)) {}

HeadlessLauncher::~HeadlessLauncher() = default;

void HeadlessLauncher::deletePrefs() const {
    // A fresh install has no ride records either. SQLite's write-ahead log and shared-memory
    // files belong to a store as much as the file.
    for (const std::filesystem::path& store :
         {prefsFile(), settings_.dataDir / RecordStore::kFileName})
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            // With an error code, remove() does not treat an absent file as an error, so a folder
            // that never held a store passes. The first file that cannot be deleted ends the loop,
            // with those before it already gone.
            std::error_code ec;
            std::filesystem::path file = store;
            file += suffix;
            std::filesystem::remove(file, ec);
            if (ec)
                throw PreferenceStoreError(fmt::format(
                    "{}: cannot be deleted for a fresh start: {}", file.string(), ec.message()));
        }
}

void HeadlessLauncher::useContent(const std::filesystem::path& dir) {
    // Loading comes first, so if it throws, both the former content and the former folder stay in
    // use.
    content_ = Content::load(dir);
    settings_.contentDir = dir;
}

const Content& HeadlessLauncher::content() {
    if (!content_) content_ = Content::load(settings_.contentDir);
    return *content_;
}

bool HeadlessLauncher::hasAsset(std::string_view kind, std::string_view name) {
    return content().assets().has(kind, name);
}

std::unique_ptr<Engine> HeadlessLauncher::launch(const std::function<void(Engine&)>& prepare) {
    const Content& c = content();
    Engine::Options options;
    options.virtualClock = true;
    options.realDelta = settings_.dt;
    options.seed = settings_.seed;
    options.asyncLoadFrames = settings_.loadFrames;
    options.prefs = PreferenceStore::openFile(prefsFile());
    auto engine = std::make_unique<Engine>(std::move(options));
    // The sink is added before the steps below so that it receives what they log. `prepare` then
    // sees an engine that is set up but has no start scene yet.
    if (settings_.logToStdout) engine->log().addSink(Log::stdoutSink());
    prepareRun(*engine, c, RunOptions{settings_.dataDir, false});
    if (prepare) prepare(*engine);
    loadSceneAtOnce(*engine, settings_.start);
    return engine;
}

}  // namespace ts
