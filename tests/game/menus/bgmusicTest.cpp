// The audio carriers: one background-music and one click carrier for the whole run, however
// often the menu that holds copies of them is loaded; a new engine run starts without them.
#include "engine/audio/AudioSource.h"
#include "game/menus/bgmusic.h"
#include "game/menus/sfx.h"
#include "tests/game/menus/MenuFixture.h"

namespace ts::test {
namespace {

// Loads the menu repeatedly and checks which carriers are left. The fixture's menu scene holds a
// music carrier, a click carrier and a plain panel, so each load offers fresh copies of all three.
// openMenu also runs a frame, which gives new copies the chance to give way before anything is
// counted. The tests then compare instances, sources and voices across loads.
class CarrierTest : public MenuTest {
  protected:
    CarrierTest() {
        addGameCatalogue([](Engine& e, Roots& roots) {
            roots.push_back(musicCarrier(e));
            auto click = detached(e, "Click");
            AudioSource& source = click->add<AudioSource>();
            sfx& carrier = click->add<sfx>();
            carrier.audio = Ref<AudioSource>(&source);
            carrier.click = ClipRef{"click"};
            roots.push_back(std::move(click));
            // An object without a carrier: finding it at the end shows that the reloaded menu was
            // still built, and not dropped along with the duplicates.
            roots.push_back(detached(e, "Panel"));
        });
    }
    void openMenu() {
        engine().loadScene(scenes::kMainMenu);
        engine().runFrame();
    }
};

TEST_F(CarrierTest, ReloadingTheMenuLeavesExactlyTheFirstCarriers) {
    openMenu();
    bgmusic* music = bgmusic::bgInstance(engine()).get();
    sfx* click = sfx::sfxInstance(engine()).get();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(click, nullptr);
    // The first pass loads the menu over itself and the later ones come back to it from a level.
    for (int load = 0; load < 3; ++load) {
        openMenu();
        engine().loadScene(scenes::kLevelMode);
        engine().runFrame();
    }
    openMenu();
    EXPECT_EQ(engine().findComponents<bgmusic>(true).size(), 1u);
    EXPECT_EQ(engine().findComponents<sfx>(true).size(), 1u);
    EXPECT_EQ(bgmusic::bgInstance(engine()).get(), music);
    EXPECT_EQ(sfx::sfxInstance(engine()).get(), click);
    EXPECT_NE(engine().findPath("/Panel"), nullptr);
}

TEST_F(CarrierTest, TheMusicPlayerIsTheCarriersOwnSourceAndPlaysThroughTheRidingScenes) {
    openMenu();
    AudioSource* player = bgmusic::music(engine());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player, engine().findPath("/Music")->get<AudioSource>());
    EXPECT_TRUE(player->isPlaying());
    engine().loadScene(scenes::kLevelMode);
    engine().runFrames(5);
    EXPECT_EQ(bgmusic::music(engine()), player);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(CarrierTest, ClicksOverlapOnTheSurvivingCarrier) {
    sfx::playClick(engine());  // no carrier yet: nothing happens
    openMenu();
    sfx::playClick(engine());
    // No frame runs between the two clicks, so both voices must be there at once.
    sfx::playClick(engine());
    const auto& voices = sfx::sfxInstance(engine())->audio->oneShots();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].clip.name, "click");
}

TEST_F(CarrierTest, ANewEngineRunStartsWithoutCarriers) {
    // Carriers exist before the relaunch, so an instance held for the whole process instead of per
    // engine would still be found afterwards.
    openMenu();
    relaunch({});
    EXPECT_FALSE(bgmusic::bgInstance(engine()));
    EXPECT_FALSE(sfx::sfxInstance(engine()));
}

}  // namespace
}  // namespace ts::test
