#pragma once
// Shared pieces of the menu tests: an engine whose log lines are kept, detached object trees
// built in code and put into the world with their fields already set, scene catalogue entries
// under the game's scene names, and the click carrier whose one-shots count the clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/menus/SceneNames.h"
#include "game/menus/bgmusic.h"
#include "game/menus/sfx.h"

namespace ts::test {

/// A detached root: no hooks run until it is installed or a scene built from it loads.
inline std::unique_ptr<SceneObject> detached(Engine& e, std::string name, bool active = true) {
    auto o = std::make_unique<SceneObject>(e, std::move(name));
    o->setActive(active);
    return o;
}

/// A new child of `parent` (detached or in the world).
inline SceneObject& child(SceneObject& parent, std::string name, bool active = true) {
    SceneObject& c =
        parent.adoptChild(std::make_unique<SceneObject>(parent.engine(), std::move(name)));
    c.setActive(active);
    return c;
}

/// Builds the detached roots of a scene.
using Roots = std::vector<std::unique_ptr<SceneObject>>;
using Build = std::function<void(Engine&, Roots&)>;

/// The menu's background-music carrier as a detached root: a looping "theme" that plays from
/// creation, and its bgmusic.
inline std::unique_ptr<SceneObject> musicCarrier(Engine& e) {
    auto music = detached(e, "Music");
    AudioSource& player = music->add<AudioSource>();
    player.clip = ClipRef{"theme"};
    player.loop = true;
    player.playOnCreation = true;
    music->add<bgmusic>();
    return music;
}

class MenuTest : public ::testing::Test {
  protected:
    MenuTest() : MenuTest(Engine::Options{}) {}
    explicit MenuTest(Engine::Options options)
        : engine_(std::make_unique<Engine>(std::move(options))) {
        hookLog();
    }

    Engine& engine() { return *engine_; }
    /// Replaces the engine, as a relaunch of the game does, keeping the log hooked.
    void relaunch(Engine::Options options) {
        engine_ = std::make_unique<Engine>(std::move(options));
        hookLog();
    }

    /// A catalogue entry whose builder runs `build` for every load.
    void addScene(std::string name, int index, Build build, std::vector<std::string> aliases = {}) {
        SceneCatalogue::Entry entry;
        entry.name = std::move(name);
        entry.buildIndex = index;
        entry.aliases = std::move(aliases);
        entry.build = [build = std::move(build)](Engine& e) {
            Roots roots;
            build(e, roots);
            return roots;
        };
        engine().catalogue().add(std::move(entry));
    }
    /// An empty scene standing in for one the menus only need to reach.
    void addEmptyScene(std::string name, int index = -1, std::vector<std::string> aliases = {}) {
        addScene(
            std::move(name), index, [](Engine&, Roots&) {}, std::move(aliases));
    }
    /// The game's catalogue as far as the menus go, each scene empty except the main menu.
    void addGameCatalogue(Build mainMenu = [](Engine&, Roots&) {}) {
        addEmptyScene("Splash", scenes::kSplashIndex);
        addScene(std::string(scenes::kMainMenu), scenes::kMainMenuIndex, std::move(mainMenu),
                 {std::string(scenes::kMainMenuAlias)});
        addEmptyScene(std::string(scenes::kLevelMode), -1, {std::string(scenes::kLevelModeAlias)});
        addEmptyScene(std::string(scenes::kChallangeMode));
        addEmptyScene(std::string(scenes::kAdventureMode));
    }

    /// Installs a click carrier; each click shows up as one one-shot on `clickSource()`.
    void installClickCarrier() {
        auto root = detached(engine(), "Click");
        AudioSource& source = root->add<AudioSource>();
        sfx& carrier = root->add<sfx>();
        carrier.audio = Ref<AudioSource>(&source);
        carrier.click = ClipRef{"click"};
        engine().install(std::move(root));
    }
    std::size_t clicks() const {
        sfx* carrier = sfx::sfxInstance(*engine_).get();
        return carrier && carrier->audio ? carrier->audio->oneShots().size() : 0;
    }

    std::size_t count(std::string_view line) const {
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }
    bool logged(std::string_view line) const { return count(line) > 0; }
    /// Lines that begin with `prefix`.
    std::vector<std::string> startingWith(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }

    /// Lines that contain `part`.
    std::vector<std::string> containing(std::string_view part) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) out.push_back(l);
        return out;
    }

    std::vector<std::string> lines;

  private:
    void hookLog() {
        engine_->log().addSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    std::unique_ptr<Engine> engine_;
};

}  // namespace ts::test
