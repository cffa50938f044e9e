/*
 * Stores the level after the given one under the caller's key, then raises the furthest-level key
 * if the new value exceeds it. Replaying an early level therefore moves the mode's level key back
 * but leaves the furthest level as it was.
 */
#include "game/save/LevelProgress.h"

#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"

namespace ts {

namespace {
// getUpdatedLevel has no bound, so the next level must not overflow at the top of the range.
int nextLevel(int level) {
    return level == std::numeric_limits<int>::max() ? level : level + 1;
}
}  // namespace

void LevelProgress::updateLevel(const std::string& key, int currentLevel) {
    // The bound is inclusive: with 6, level 6 still stores 7, while level 7 changes nothing.
    if (currentLevel > bound_) return;
    PreferenceStore& prefs = engine().prefs();
    prefs.setInt(key, currentLevel + 1);
    int n = prefs.getInt(key, 0);
    if (n > prefs.getInt(furthestKey_, 0)) {
        prefs.setInt(furthestKey_, n);
        engine().log().info("Proceed to level : " + std::to_string(currentLevel + 1));
    }
}

int LevelProgress::getUpdatedLevel(const std::string& key, int currentLevel) {
    PreferenceStore& prefs = engine().prefs();
    prefs.setInt(key, nextLevel(currentLevel));
    int n = prefs.getInt(key, 0);
    if (n > prefs.getInt(furthestKey_, 0)) prefs.setInt(furthestKey_, n);
    return prefs.getInt(key, 0);
}

void LevelProgress::ResetData() {
    engine().prefs().setInt(furthestKey_, 0);
}

}  // namespace ts
