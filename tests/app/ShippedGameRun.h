#pragma once
// The shipped game played headless and quiet by a scenario script, in a data folder of its own
// that goes with it: what the pictures and timings of a real ride draw from. The folder is named
// after the process and `tag`, so runs side by side never share one.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "app/HeadlessLauncher.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "engine/scene/AssetCatalogue.h"
#include "engine/scene/Content.h"

namespace ts {

class ShippedGameRun {
  public:
    explicit ShippedGameRun(std::string_view tag)
        : dir_(std::filesystem::temp_directory_path() /
               (std::string(tag) + "-" + std::to_string(::getpid()))),
          launcher_(settings(dir_)),
          runner_(
              [this](const std::function<void(Engine&)>& prepare) {
                  return launcher_.launch(prepare);
              },
              out_, err_) {}
    ~ShippedGameRun() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    ShippedGameRun(const ShippedGameRun&) = delete;
    ShippedGameRun& operator=(const ShippedGameRun&) = delete;

    /// Plays `script` (the scenario language) from a new launch.
    ExitCode run(std::string_view script) { return runner_.run(ScenarioScript::parse(script)); }
    /// The engine of the last launch.
    Engine& engine() { return runner_.engine(); }
    /// What the runs reported as errors.
    std::string errors() const { return err_.str(); }
    /// The shipped assets, loaded once, for drawing what the game shows.
    std::shared_ptr<const AssetCatalogue> assets() {
        if (!content_) content_ = Content::load(Content::defaultDir());
        return {content_, &content_->assets()};
    }

  private:
    static HeadlessLauncher::Settings settings(const std::filesystem::path& dir) {
        std::filesystem::create_directories(dir);
        HeadlessLauncher::Settings s;
        s.dataDir = dir;
        s.contentDir = Content::defaultDir();
        s.logToStdout = false;
        return s;
    }

    std::filesystem::path dir_;
    HeadlessLauncher launcher_;
    std::ostringstream out_, err_;
    ScenarioRunner runner_;
    std::shared_ptr<const Content> content_;
};

}  // namespace ts
