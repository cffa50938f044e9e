/*
 * Reads the stored progress at start, paints the grid from it, and turns a pick into a stored
 * level followed by a loading routine. Painting and setLevel compare against the same `level`, so
 * the buttons drawn open are the ones accepted.
 */
#include "game/menus/LevelGrid.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "game/menus/LoadingScreen.h"

namespace ts {

LevelGrid::LevelGrid(Config config, std::string_view defaultLevelKey)
    : levelKey(defaultLevelKey), config_(config) {}

// A riding scene may have left the game frozen; the menu and its animations need time to run.
void LevelGrid::onStart() {
    level = engine().prefs().getInt(config_.progressKey, 0);
    engine().clock().setTimeScale(1);
    drawGrid();
}

void LevelGrid::drawGrid() {
    SceneObject* grid = container.get();
    if (!grid) return;
    const std::size_t count = grid->childCount();
    // Progress may lie past the grid: with 10 children and level 10 none is highlighted, yet all
    // ten are drawn open.
    if (level >= 0 && static_cast<std::size_t>(level) < count)
        if (Animator* highlight = grid->child(static_cast<std::size_t>(level)).get<Animator>())
            highlight->setEnabled(true);
    for (std::size_t i = 0; i < count; ++i) {
        Image* image = grid->child(i).get<Image>();
        if (!image) continue;
        // Compared as signed numbers, so level -1 opens nothing; level 2 opens positions 0, 1 and
        // 2.
        const bool open = static_cast<long long>(i) <= level;
        // Positions past the end of either array keep the picture the scene gave them.
        if (open && i < levelIcons.size()) image->sprite = levelIcons[i];
        if (!open && i < lockImage.size()) image->sprite = lockImage[i];
    }
}

void LevelGrid::setLevel(int selectedLevel) {
    if (selectedLevel > level) {
        engine().log().info("Level locked");
        return;
    }
    // A negative pick passes the test above whenever it is not greater than `level`, so it needs
    // its own refusal.
    if (selectedLevel < 0) {
        engine().log().info(std::string(config_.typeName) + ".setLevel: there is no level " +
                            std::to_string(selectedLevel) + "; nothing is stored");
        return;
    }
    engine().prefs().setInt(levelKey, selectedLevel);
    startRoutine(loadScene());
}

void LevelGrid::loadingscene(int) {
    startRoutine(loadmainmenu());
}

Routine LevelGrid::loadScene() {
    return loadingScreen(config_.pickScene);
}

Routine LevelGrid::loadmainmenu() {
    return loadingScreen(config_.backScene);
}

Routine LevelGrid::loadingScreen(std::string_view scene) {
    // The name is copied into a string the routine owns, because the routine runs on over later
    // frames.
    return LoadingScreen::run(engine(), std::string(scene),
                              {loading_panel, seletion_panel, loading_Text});
}

}  // namespace ts
