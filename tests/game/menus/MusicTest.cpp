// The music button: its label tells what a press will do, and the pause lives in the carrier.
#include "engine/audio/AudioSource.h"
#include "engine/ui/Label.h"
#include "game/menus/Music.h"
#include "game/menus/bgmusic.h"
#include "tests/game/menus/MenuFixture.h"

namespace ts::test {
namespace {

// The catalogue is registered once, but its main menu builder runs on every load. Each reload
// therefore brings a new button and another music carrier, which the reload test relies on.
class MusicTest : public MenuTest {
  protected:
    MusicTest() {
        addGameCatalogue([](Engine& e, Roots& roots) {
            roots.push_back(musicCarrier(e));
            auto button = detached(e, "MusicButton");
            Label& text = child(*button, "Text").add<Label>();
            // The label is attached while the button is detached, so it is there when the button's
            // hooks first run.
            button->add<Music>().togglemusictxt = Ref<Label>(&text);
            roots.push_back(std::move(button));
        });
    }
    // Returns the button of the scene just loaded. References from an earlier call belong to the
    // previous load and should not be used after a new one.
    Music& openMenu() {
        engine().loadScene(scenes::kMainMenu);
        engine().runFrame();
        return *engine().findComponent<Music>();
    }
    std::string label(Music& m) { return m.togglemusictxt->text; }
    // Dereferences the carrier's player, so it may be called only once a scene with music has been
    // loaded.
    AudioSource& player() { return *bgmusic::music(engine()); }
};

TEST_F(MusicTest, LabelReadsOffWhilePlayingAndTwoPressesComeBack) {
    Music& m = openMenu();
    EXPECT_EQ(label(m), "OFF");
    m.MusicToggle();
    EXPECT_EQ(label(m), "ON");
    EXPECT_TRUE(player().isPaused());
    // Time passes while paused; a player that merely went silent would move its playhead during
    // these frames.
    engine().runFrames(10);
    const double held = player().playhead();
    m.MusicToggle();
    EXPECT_EQ(label(m), "OFF");
    EXPECT_TRUE(player().isPlaying());
    EXPECT_DOUBLE_EQ(player().playhead(), held);  // resumed, not restarted
}

TEST_F(MusicTest, APauseLastsThroughAMenuReloadAndTheNewButtonShowsIt) {
    openMenu().MusicToggle();
    // Goes through a scene that has no music of its own, so the pause cannot survive merely
    // because the menu stayed loaded.
    engine().loadScene(scenes::kLevelMode);
    engine().runFrames(3);
    Music& again = openMenu();
    EXPECT_EQ(label(again), "ON");
    EXPECT_TRUE(player().isPaused());
}

TEST_F(MusicTest, WithoutMusicTheButtonSaysOnAndAPressChangesNothing) {
    auto button = detached(engine(), "Lone");
    Label& text = child(*button, "Text").add<Label>();
    Music& m = button->add<Music>();
    m.togglemusictxt = Ref<Label>(&text);
    engine().install(std::move(button));
    engine().runFrame();
    EXPECT_EQ(text.text, "ON");
    m.MusicToggle();
    EXPECT_EQ(text.text, "ON");
    // The press is not ignored silently: it logs exactly one line.
    EXPECT_EQ(startingWith("Music.MusicToggle: ").size(), 1u);
    // Without a carrier there is no instance, even though a Music button is installed.
    EXPECT_FALSE(Music::MusicInstance(engine()));
}

}  // namespace
}  // namespace ts::test
