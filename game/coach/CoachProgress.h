#pragma once
// What the riding coach knows of the player across launches: how often each skill has been
// shown in a ride, packed into one preference (four bits a skill, saturating), and whether the
// player wants tips at all (the settings' Tips row). A skill shown often enough is learned, and
// its prompt never comes again; a fresh install starts from nothing.
#include <array>
#include <cstdint>

namespace ts {

class PreferenceStore;

/// The skills the coach teaches, in the order of their bits in the stored value.
enum class CoachSkill { Kicker, Landing, Spikes, GoBack };

class CoachProgress {
  public:
    static constexpr std::size_t kSkills = 4;
    /// Times a skill is shown before it counts as learned.
    static constexpr std::array<int, kSkills> kNeeded = {3, 3, 2, 1};

    explicit CoachProgress(PreferenceStore& prefs) : prefs_(prefs) {}

    /// Times the rider has shown the skill (0 to 15).
    int shown(CoachSkill s) const;
    bool learned(CoachSkill s) const;
    /// Counts one more showing of the skill, stored at once.
    void practised(CoachSkill s);
    /// The settings' Tips row is on (the default).
    bool tipsOn() const;

  private:
    std::uint32_t stored() const;

    PreferenceStore& prefs_;
};

}  // namespace ts
