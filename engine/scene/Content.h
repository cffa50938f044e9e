#pragma once
// The game's data folder: scene catalogue, assets and settings, read once at start-up.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene/AssetCatalogue.h"

namespace ts {

class Engine;

/// A content folder that cannot be used; the message names the file and what is wrong.
class ContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Content : public std::enable_shared_from_this<Content> {
  public:
    /// Reads catalogue.json, assets.json and settings.json of `dir`; throws ContentError.
    static std::shared_ptr<const Content> load(const std::filesystem::path& dir);
    /// The folder the game ships with (set at build time).
    static std::filesystem::path defaultDir();

    const std::filesystem::path& dir() const { return dir_; }
    const AssetCatalogue& assets() const { return assets_; }
    /// settings.json as read.
    const nlohmann::json& settings() const { return settings_; }
    /// A string setting by JSON pointer ("/urls/privacy"), or `def` when settings.json does not
    /// have it; throws ContentError when it holds something else than a string.
    std::string setting(std::string_view pointer, std::string_view def = "") const;
    /// A number setting by JSON pointer, or `def` when missing; throws ContentError when it holds
    /// something else than a number.
    double numberSetting(std::string_view pointer, double def) const;
    /// Registers every scene of the catalogue with the engine, each built from its file, and
    /// gives the engine's audio the clip lengths of the asset catalogue and the run's Palette
    /// the theme's colours.
    void registerScenes(Engine& engine) const;

  private:
    std::filesystem::path dir_;
    AssetCatalogue assets_;
    nlohmann::json settings_;
    nlohmann::json catalogue_;
};

}  // namespace ts
