/*
 * Unpacks and repacks the skill counts directly in the preference store and keeps no copy, so
 * instances on one store agree.
 */
#include "game/coach/CoachProgress.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/save/PlayerSetting.h"
#include "game/save/PrefKeys.h"

namespace ts {
namespace {

// Changing the width, or the order of CoachSkill, would misread counts already stored.
constexpr std::uint32_t kCountBits = 4, kMostCount = (1u << kCountBits) - 1;

std::uint32_t shiftOf(CoachSkill s) {
    return static_cast<std::uint32_t>(s) * kCountBits;
}

}  // namespace

std::uint32_t CoachProgress::stored() const {
    return static_cast<std::uint32_t>(prefs_.getInt(keys::CoachLearned, 0));
}

int CoachProgress::shown(CoachSkill s) const {
    return static_cast<int>((stored() >> shiftOf(s)) & kMostCount);
}

bool CoachProgress::learned(CoachSkill s) const {
    return shown(s) >= kNeeded.at(static_cast<std::size_t>(s));
}

void CoachProgress::practised(CoachSkill s) {
    const std::uint32_t count = static_cast<std::uint32_t>(shown(s));
    // One more than 15 would carry into the next skill's bits.
    if (count >= kMostCount) return;
    // Only this skill's bits change: Landing going from 2 to 3 turns 0x21 into 0x31, and Kicker's
    // 1 stays.
    const std::uint32_t next =
        (stored() & ~(kMostCount << shiftOf(s))) | ((count + 1) << shiftOf(s));
    prefs_.setInt(keys::CoachLearned, static_cast<std::int32_t>(next));
}

bool CoachProgress::tipsOn() const {
    return chosenOption(prefs_, PlayerSetting::Tips) == kTipsOn;
}

}  // namespace ts
