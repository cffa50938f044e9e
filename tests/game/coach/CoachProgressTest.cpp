/*
 * Checks the practice counts that CoachProgress keeps for each skill and its switch for showing
 * tips. Each test builds its own in-memory store, so no count or setting carries over from one
 * test to the next.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"
#include "game/coach/CoachProgress.h"
#include "game/save/PrefKeys.h"

namespace ts {
namespace {

TEST(CoachProgress, CountsEachSkillApartAndSaturates) {
    auto store = PreferenceStore::inMemory();
    PreferenceStore& prefs = *store;
    CoachProgress p(prefs);
    for (int i = 0; i < 20; ++i) p.practised(CoachSkill::Landing);
    p.practised(CoachSkill::GoBack);
    EXPECT_EQ(p.shown(CoachSkill::Landing), 15);
    EXPECT_EQ(p.shown(CoachSkill::Kicker), 0);
    EXPECT_EQ(p.shown(CoachSkill::Spikes), 0);
    EXPECT_EQ(p.shown(CoachSkill::GoBack), 1);
    EXPECT_TRUE(p.learned(CoachSkill::Landing));
    EXPECT_TRUE(p.learned(CoachSkill::GoBack));
    EXPECT_FALSE(p.learned(CoachSkill::Kicker));
    // Skills need different amounts of practice: GoBack counts as learned after one, while Kicker
    // is still unlearned at two and learned at three.
    p.practised(CoachSkill::Kicker);
    p.practised(CoachSkill::Kicker);
    EXPECT_FALSE(p.learned(CoachSkill::Kicker)) << "a few times, not twice";
    p.practised(CoachSkill::Kicker);
    EXPECT_TRUE(p.learned(CoachSkill::Kicker));
    EXPECT_EQ(p.shown(CoachSkill::Landing), 15) << "the other counts untouched";
}

TEST(CoachProgress, TipsAreOnUnlessSwitchedOff) {
    auto store = PreferenceStore::inMemory();
    PreferenceStore& prefs = *store;
    const CoachProgress p(prefs);
    EXPECT_TRUE(p.tipsOn());
    // The object exists before these writes, so tipsOn has to read the store on each call. Any
    // value but 0 means on, including -1.
    for (const auto& [stored, on] : {std::pair{0, false}, {1, true}, {7, true}, {-1, true}}) {
        prefs.setInt(keys::CoachTips, stored);
        EXPECT_EQ(p.tipsOn(), on) << stored;
    }
}

TEST(CoachProgress, AStoredValueOfAnyBitsReadsAsCounts) {
    auto store = PreferenceStore::inMemory();
    PreferenceStore& prefs = *store;
    // Setting every bit makes Kicker's count read as its maximum, 15.
    prefs.setInt(keys::CoachLearned, -1);
    CoachProgress p(prefs);
    EXPECT_EQ(p.shown(CoachSkill::Kicker), 15);
    p.practised(CoachSkill::Kicker);
    EXPECT_EQ(prefs.getInt(keys::CoachLearned), -1) << "a full count stays full";
}

}  // namespace
}  // namespace ts
