#pragma once
// Makes the engines of a headless run: virtual clock, the preference file of the data folder,
// the content's scenes and settings, log lines on standard output, then the start scene.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace ts {

class Content;
class Engine;

class HeadlessLauncher {
  public:
    struct Settings {
        /// Folder of the preference file.
        std::filesystem::path dataDir;
        std::filesystem::path contentDir;
        /// Start scene by name, alias or build index.
        std::string start = "0";
        std::uint32_t seed = 0;
        /// Seconds of real time per frame.
        double dt = 1.0 / 60.0;
        /// Frames an asynchronous scene load is held for once built (see Engine::Options).
        int loadFrames = 0;
        /// Log lines are printed to standard output.
        bool logToStdout = true;
    };

    explicit HeadlessLauncher(Settings settings);
    ~HeadlessLauncher();

    /// The preference file of the data folder.
    std::filesystem::path prefsFile() const { return settings_.dataDir / "prefs.sqlite"; }
    /// Deletes the preference and record files (and their journal files) so the next launch is a
    /// fresh install.
    void deletePrefs() const;
    /// Plays `dir` from the next launch on; throws ContentError when it cannot be loaded.
    void useContent(const std::filesystem::path& dir);
    /// Whether an asset of that kind and name exists in the content (loaded on first use).
    bool hasAsset(std::string_view kind, std::string_view name);
    /// A started engine; `prepare` runs on it before the start scene loads. Throws ContentError,
    /// PreferenceStoreError (the file is left untouched) or SceneLoadError.
    std::unique_ptr<Engine> launch(const std::function<void(Engine&)>& prepare = {});

  private:
    const Content& content();

    Settings settings_;
    std::shared_ptr<const Content> content_;
};

}  // namespace ts
