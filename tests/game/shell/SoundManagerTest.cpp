/*
 * Drives the sound manager through scene loads, direct calls and a call by name, and reads the
 * results from its audio sources and the engine's listener.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "engine/audio/Audio.h"
#include "game/shell/SoundManager.h"

namespace ts::test {
namespace {

// The pointer taken in the first menu is used to the end, so the test also shows that one manager
// outlives both later loads.
TEST(SoundManager, MusicSwitchesBetweenMenuAndGameplayAndTheFirstManagerStays) {
    ShellWorld w;
    w.openMenu();
    SoundManager* first = SoundManager::live(w.engine);
    w.openGameplay();
    // One more frame before the count gives the gameplay scene's own manager time to remove
    // itself.
    w.engine.runFrame();
    EXPECT_EQ(SoundManager::live(w.engine), first);
    EXPECT_EQ(w.engine.findComponents<SoundManager>(true).size(), 1u);
    EXPECT_EQ(first->musicSource->clip.name, "rideMusic");
    EXPECT_FLOAT_EQ(first->musicSource->volume, 0.65f);
    EXPECT_TRUE(first->musicSource->loop);
    w.openMenu();
    EXPECT_EQ(first->musicSource->clip.name, "menuMusic");
    EXPECT_FLOAT_EQ(first->musicSource->volume, 1.f);
}

TEST(SoundManager, VolumesComeFromTheirKeysWithFullVolumeByDefault) {
    ShellWorld w;
    w.openMenu();
    SoundManager* s = SoundManager::live(w.engine);
    // Both volumes are moved off 1 first; otherwise the default would pass even if the two calls
    // did nothing.
    s->sfxSource->volume = 0.2f;
    Audio::of(w.engine).setListenerVolume(0.3f);
    s->sfxVolume();
    s->changeVolume();
    EXPECT_FLOAT_EQ(s->sfxSource->volume, 1.f);
    EXPECT_FLOAT_EQ(Audio::of(w.engine).listenerVolume(), 1.f);
    // Two different values, so that mixed-up keys would be noticed.
    w.engine.prefs().setFloat(keys::SFXVol, 0.4f);
    w.engine.prefs().setFloat(keys::Vol, 0.5f);
    s->sfxVolume();
    s->changeVolume();
    EXPECT_FLOAT_EQ(s->sfxSource->volume, 0.4f);
    EXPECT_FLOAT_EQ(Audio::of(w.engine).listenerVolume(), 0.5f);
}

TEST(SoundManager, AClickRestartsTheClickAndKeepsTheMusicVolumeOnBindings) {
    ShellWorld w;
    w.openMenu();
    SoundManager* s = SoundManager::live(w.engine);
    s->playButtonClickSound();
    // Five frames move the playhead on by up to 5/60 s, so a restarted click must stand earlier
    // than that.
    w.engine.runFrames(5);
    const double later = s->sfxSource->playhead();
    s->playButtonClickSound();
    EXPECT_LT(s->sfxSource->playhead(), later);
    // Called by name, as a binding does, the method changes the clip but leaves the volume at 1;
    // loading the gameplay scene lowers it to 0.65.
    EXPECT_TRUE(s->invoke("playGameplaySounds"));
    EXPECT_FLOAT_EQ(s->musicSource->volume, 1.f);
    EXPECT_EQ(s->musicSource->clip.name, "rideMusic");
}

}  // namespace
}  // namespace ts::test
