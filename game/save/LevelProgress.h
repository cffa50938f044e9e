#pragma once
// What the two progress components share: advancing a mode's level key and raising its furthest
// opened level. Each mode's component fixes its furthest-level key and its highest current level.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace ts {

class LevelProgress : public Component {
  public:
    /// Stores currentLevel + 1 under `key` and raises the furthest level; nothing above the bound.
    void updateLevel(const std::string& key, int currentLevel);
    /// The same with no bound and no log line; returns the value then stored under `key`.
    int getUpdatedLevel(const std::string& key, int currentLevel);
    /// Writes 0 under the furthest-level key; level keys and counters keep their values.
    void ResetData();

    /// Key of the furthest opened level ("SavedLevel" or "SavedQuest").
    std::string_view furthestKey() const { return furthestKey_; }
    /// Highest current level updateLevel accepts.
    int bound() const { return bound_; }

  protected:
    LevelProgress(std::string_view furthestKey, int bound)
        : furthestKey_(furthestKey), bound_(bound) {}

  private:
    std::string_view furthestKey_;
    int bound_;
};

}  // namespace ts
