// The riding scenes' rider and bicycle selectors and the stand-alone rider chooser.
#include "engine/prefs/PreferenceStore.h"
#include "game/menus/CharacterSelection.h"
#include "game/menus/CharacterSelector.h"
#include "game/menus/ModelShelf.h"
#include "game/menus/VehicleSelector.h"
#include "game/save/PrefKeys.h"
#include "tests/game/menus/MenuFixture.h"

namespace ts::test {
namespace {

// A position outside the row is not reduced by remainder: next gives 0 and previous gives the last
// one, so 9 of 4 leads to 0 and 3. An empty row gives 0 both ways. The largest int is included
// because adding 1 to it before the range check would overflow.
TEST(ModelShelfTest, StepsWrapAroundTheRow) {
    const struct {
        int index, count, next, previous;
    } cases[] = {
        {0, 4, 1, 3}, {3, 4, 0, 2}, {1, 4, 2, 0},  {0, 1, 0, 0},
        {0, 0, 0, 0}, {9, 4, 0, 3}, {-2, 4, 0, 3}, {std::numeric_limits<int>::max(), 4, 0, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(ModelShelf::next(c.index, c.count), c.next) << c.index << " of " << c.count;
        EXPECT_EQ(ModelShelf::previous(c.index, c.count), c.previous)
            << c.index << " of " << c.count;
    }
}

class SelectorTest : public MenuTest {
  protected:
    /// /Models with Model0..Model<n-1>, all active.
    std::vector<Ref<SceneObject>> models(int n) {
        auto root = detached(engine(), "Models");
        std::vector<Ref<SceneObject>> out;
        for (int i = 0; i < n; ++i) out.emplace_back(&child(*root, "Model" + std::to_string(i)));
        // The fixture keeps the detached row until install() puts it into the world, so the
        // references handed out here stay valid meanwhile.
        roots.push_back(std::move(root));
        return out;
    }
    template <class T>
    T& install(std::unique_ptr<SceneObject> root) {
        // Taken before the root is moved. Moving the unique_ptr does not move the object, so the
        // reference, like those the tests hold, remains good afterwards.
        T& t = *root->get<T>();
        // Models go in before the selector, so they are already in the world when its hooks run.
        for (auto& r : roots) engine().install(std::move(r));
        roots.clear();
        engine().install(std::move(root));
        engine().runFrame();
        return t;
    }
    // Lists the positions that are switched on; since models() creates them all active, a single
    // entry proves that the selector switched the others off.
    std::vector<int> shown(const std::vector<Ref<SceneObject>>& row) {
        std::vector<int> out;
        for (std::size_t i = 0; i < row.size(); ++i)
            if (row[i]->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
    Roots roots;
};

TEST_F(SelectorTest, TheRiderSelectorShowsTheStoredRider) {
    engine().prefs().setInt(keys::SelectedCharacters, 2);
    auto root = detached(engine(), "Selector");
    CharacterSelector& s = root->add<CharacterSelector>();
    // Assigned before installation, because the selector uses the row when it starts.
    s.characters = models(4);
    install<CharacterSelector>(std::move(root));
    EXPECT_EQ(s.currentCharacterIndex, 2);
    EXPECT_EQ(shown(s.characters), (std::vector<int>{2}));
    EXPECT_TRUE(logged("bbb"));
}

TEST_F(SelectorTest, TheBicycleSelectorShowsTheStoredBicycle) {
    engine().prefs().setInt(keys::SelectedVehicle, 3);
    auto root = detached(engine(), "Selector");
    VehicleSelector& s = root->add<VehicleSelector>();
    s.vehicleModel = models(4);
    install<VehicleSelector>(std::move(root));
    EXPECT_EQ(s.currentVehicleIndex, 3);
    EXPECT_EQ(shown(s.vehicleModel), (std::vector<int>{3}));
    EXPECT_TRUE(logged("index value 3"));
}

// An outdated position is neither wrapped nor clamped: 6 with two models shows nothing and is
// reported once.
TEST_F(SelectorTest, AStoredPositionPastTheModelsShowsNoneAndSaysSo) {
    engine().prefs().setInt(keys::SelectedVehicle, 6);
    auto root = detached(engine(), "Selector");
    VehicleSelector& s = root->add<VehicleSelector>();
    s.vehicleModel = models(2);
    install<VehicleSelector>(std::move(root));
    EXPECT_TRUE(shown(s.vehicleModel).empty());
    EXPECT_EQ(startingWith("VehicleSelector.vehicleModel: no model at position 6").size(), 1u);
}

class CharacterSelectionTest : public SelectorTest {
  protected:
    // Children are created before the component is added and installed, since the chooser fills
    // its list from them when it starts. No separate model row is needed.
    CharacterSelection& chooser(int children) {
        auto root = detached(engine(), "Chooser");
        for (int i = 0; i < children; ++i) child(*root, "Rider" + std::to_string(i));
        root->add<CharacterSelection>();
        return install<CharacterSelection>(std::move(root));
    }
};

TEST_F(CharacterSelectionTest, StepsThroughItsOwnChildrenBothWays) {
    engine().prefs().setInt(keys::CharacterSelected, 1);
    CharacterSelection& c = chooser(3);
    ASSERT_EQ(c.characterList.size(), 3u);
    EXPECT_EQ(shown(c.characterList), (std::vector<int>{1}));
    const struct {
        const char* op;
        int expected;
    } steps[] = {{"ToggleRight", 2}, {"ToggleRight", 0}, {"ToggleLeft", 2}, {"ToggleLeft", 1}};
    for (const auto& s : steps) {
        c.invoke(s.op);
        EXPECT_EQ(c.index, s.expected) << s.op;
        EXPECT_EQ(shown(c.characterList), (std::vector<int>{s.expected})) << s.op;
    }
    EXPECT_EQ(engine().prefs().getInt(keys::CharacterSelected), 1);  // only Confirm stores
}

// "Level Mode" is an alias of "LevelMode" in the catalogue.
TEST_F(CharacterSelectionTest, ConfirmStoresThePickAndStartsLevelMode) {
    addGameCatalogue();
    CharacterSelection& c = chooser(3);
    // Nothing is stored, so the chooser starts at 0 and one step left wraps to 2, the value
    // expected in the store.
    c.ToggleLeft();
    c.Confirm();
    EXPECT_EQ(engine().prefs().getInt(keys::CharacterSelected), 2);
    // The active scene reports the name of its catalogue entry, whichever alias it was loaded by.
    EXPECT_EQ(engine().activeSceneName(), scenes::kLevelMode);
}

// With no children there is no position to wrap to; both steps must leave the index at 0 without
// dividing by the count or reaching into the empty list.
TEST_F(CharacterSelectionTest, AChooserWithoutChildrenDoesNothing) {
    CharacterSelection& c = chooser(0);
    c.ToggleRight();
    c.ToggleLeft();
    EXPECT_EQ(c.index, 0);
}

}  // namespace
}  // namespace ts::test
