/*
 * Reads and checks the content folder in load(), then hands its scenes, clip lengths and theme
 * colours to an engine in registerScenes(). The second step repeats no checks, so it depends on
 * load() having accepted the catalogue. Functions given to the engine share ownership of the
 * content, which therefore has to live in a shared_ptr, as load() returns it.
 */
#include "engine/scene/Content.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/scene/Palette.h"
#include "engine/scene/SceneLoader.h"

namespace ts {
namespace {

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string() + ": cannot be read");
    std::stringstream buf;
    buf << in.rdbuf();
    // Whatever the parser throws becomes a ContentError, so callers have one type to handle for an
    // unreadable and for a malformed file.
    try {
        return SceneLoader::parse(buf.str(), file.string());
    } catch (const std::exception& e) {
        throw ContentError(e.what());
    }
}

}  // namespace

std::filesystem::path Content::defaultDir() {
    return TRAILSPIN_CONTENT_DIR;
}

std::shared_ptr<const Content> Content::load(const std::filesystem::path& dir) {
    auto c = std::make_shared<Content>();
    c->dir_ = dir;
    std::filesystem::path assetsFile = dir / "assets.json", settingsFile = dir / "settings.json",
                          catalogueFile = dir / "catalogue.json";
    try {
        // A ContentError from readJson() is no invalid_argument, so it passes the handler below
        // and its message does not get the file name twice.
        c->assets_ = AssetCatalogue::fromJson(readJson(assetsFile));
    } catch (const std::invalid_argument& e) {
        throw ContentError(assetsFile.string() + ": " + e.what());
    }
    // Only settings.json may be absent: an empty object then makes each lookup fall back to its
    // default. A missing assets.json or catalogue.json ends the load.
    c->settings_ =
        std::filesystem::exists(settingsFile) ? readJson(settingsFile) : nlohmann::json::object();
    if (!c->settings_.is_object())
        throw ContentError(settingsFile.string() + ": expected an object of settings");
    c->catalogue_ = readJson(catalogueFile);
    const auto& cat = c->catalogue_;
    auto bad = [&](const std::string& where, const std::string& what) {
        return ContentError(fmt::format("{}: {}: {}", catalogueFile.string(), where, what));
    };
    // contains() has to come before `[]`: the catalogue is const here, and a const lookup cannot
    // add a missing key.
    if (!cat.is_object() || !cat.contains("scenes") || !cat["scenes"].is_array())
        throw bad("/scenes", "expected an array of scenes");
    // Check every entry now, so that a broken catalogue stops the start-up, not a later load.
    SceneCatalogue probe;
    for (std::size_t i = 0; i < cat["scenes"].size(); ++i) {
        const auto& s = cat["scenes"][i];
        std::string at = "/scenes/" + std::to_string(i);
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
            !s.contains("file") || !s["file"].is_string())
            throw bad(at,
                      "expected {\"name\": ..., \"file\": ..., \"index\": n, \"aliases\": [...]}");
        // A misspelt key such as "alias" stops the load instead of being silently ignored.
        for (auto& [key, value] : s.items())
            if (key != "name" && key != "file" && key != "index" && key != "aliases")
                throw bad(at + "/" + key, "unknown key (keys: name, file, index, aliases)");
        SceneCatalogue::Entry e;
        e.name = s["name"].get<std::string>();
        if (s.contains("index")) {
            // The range is tested as long long, so 3000000000 is refused before get<int>() could
            // narrow it. A value of 1.0 fails too, as it is stored as a floating-point number.
            if (!s["index"].is_number_integer() || s["index"].get<long long>() < 0 ||
                s["index"].get<long long>() > 100000)
                throw bad(at + "/index", "expected a build index (a whole number from 0)");
            e.buildIndex = s["index"].get<int>();
        }
        if (s.contains("aliases")) {
            if (!s["aliases"].is_array()) throw bad(at + "/aliases", "expected an array of names");
            for (auto& a : s["aliases"]) {
                if (!a.is_string()) throw bad(at + "/aliases", "expected an array of names");
                e.aliases.push_back(a.get<std::string>());
            }
        }
        // Relative names are resolved against the content folder. The check covers the file's
        // presence; its contents are not read here.
        auto file = dir / s["file"].get<std::string>();
        if (!std::filesystem::is_regular_file(file))
            throw bad(at + "/file", "no scene file " + file.string());
        try {
            // The probe collects the entries in file order, without build functions, and is
            // dropped when load() returns. An entry that add() refuses with invalid_argument is
            // reported with its position in the array.
            probe.add(std::move(e));
        } catch (const std::invalid_argument& err) {
            throw bad(at, err.what());
        }
    }
    return c;
}

namespace {
// The setting at `pointer`, or null when settings.json does not have it.
const nlohmann::json* settingAt(const nlohmann::json& settings, std::string_view pointer) {
    // The pointer must be empty or start with '/', otherwise json_pointer throws its own parse
    // error, not a ContentError. The result points into `settings` and lives no longer than it.
    const auto ptr = nlohmann::json::json_pointer(std::string(pointer));
    return settings.contains(ptr) ? &settings[ptr] : nullptr;
}
}  // namespace

std::string Content::setting(std::string_view pointer, std::string_view def) const {
    const nlohmann::json* value = settingAt(settings_, pointer);
    // A key holding JSON null is present, so it does not yield `def` but fails the string test and
    // throws.
    if (!value) return std::string(def);
    if (!value->is_string())
        throw ContentError(fmt::format("{}: {}: expected a string, found {}",
                                       (dir_ / "settings.json").string(), pointer, value->dump()));
    return value->get<std::string>();
}

double Content::numberSetting(std::string_view pointer, double def) const {
    const nlohmann::json* value = settingAt(settings_, pointer);
    if (!value) return def;
    // Whole numbers pass as well: 3 in the file comes back as 3.0.
    if (!value->is_number())
        throw ContentError(fmt::format("{}: {}: expected a number, found {}",
                                       (dir_ / "settings.json").string(), pointer, value->dump()));
    return value->get<double>();
}

// Throws std::bad_weak_ptr if this content is not owned by a shared_ptr.
void Content::registerScenes(Engine& engine) const {
    // Clips play for the lengths the asset catalogue gives them.
    Audio::of(engine).setClipLengths(
        [self = shared_from_this()](std::string_view n) { return self->assets().clipLength(n); });
    // Effects name their colours from the theme, as the UI does.
    Palette::of(engine).read(assets());
    for (const auto& s : catalogue_["scenes"]) {
        SceneCatalogue::Entry e;
        e.name = s["name"].get<std::string>();
        // -1 stands for no build index; load() accepts indices from 0 up, so the two cannot clash.
        e.buildIndex = s.contains("index") ? s["index"].get<int>() : -1;
        if (s.contains("aliases"))
            for (auto& a : s["aliases"]) e.aliases.push_back(a.get<std::string>());
        auto file = dir_ / s["file"].get<std::string>();
        // The builder keeps the content alive: scenes may be loaded long after start-up.
        auto self = shared_from_this();
        // `file` is captured by value because the local ends with this iteration. Registering only
        // stores the function; buildFile() runs when it is called.
        e.build = [self, file](Engine& eng) {
            return SceneLoader::buildFile(eng, file, self->assets());
        };
        engine.catalogue().add(std::move(e));
    }
}

}  // namespace ts
