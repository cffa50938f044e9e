/*
 * Checks the catalogue that maps scene names, aliases and build indices to builders. Most tests
 * start from the same four sample entries and look them up or try to add a clashing one. The last
 * hands them to an Engine and checks that loading reports the scene's own name and index,
 * whichever key was used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneCatalogue.h"

namespace ts {
namespace {

// A builder that makes no objects, enough where only the entry's keys matter.
SceneBuilder empty() {
    return [](Engine&) { return std::vector<std::unique_ptr<SceneObject>>{}; };
}

SceneCatalogue sample() {
    // Names, aliases and indices are all distinct here, so each clash tested below comes from the
    // added entry.
    SceneCatalogue c;
    c.add({"Splash", 0, {}, empty()});
    c.add({"MainMenu Scene", 1, {"Menu"}, empty()});
    c.add({"LevelMode", 2, {"Level", "Levels"}, empty()});
    c.add({"Sandbox", -1, {}, empty()});  // loadable by name only
    return c;
}

TEST(SceneCatalogue, FindsScenesByNameAliasAndBuildIndex) {
    const SceneCatalogue c = sample();
    struct Case {
        const char* asked;
        const char* found;  // null: not in the catalogue
    };
    // Matching is exact: another case ("splash") or only part of a name ("MainMenu") finds
    // nothing.
    const Case byName[] = {
        {"Splash", "Splash"},       {"MainMenu Scene", "MainMenu Scene"},
        {"Menu", "MainMenu Scene"}, {"Levels", "LevelMode"},
        {"Sandbox", "Sandbox"},     {"splash", nullptr},
        {"MainMenu", nullptr},      {"", nullptr},
    };
    for (const auto& k : byName) {
        const SceneCatalogue::Entry* e = c.find(std::string_view(k.asked));
        if (k.found) {
            ASSERT_NE(e, nullptr) << k.asked;
            EXPECT_EQ(e->name, k.found);
        } else {
            EXPECT_EQ(e, nullptr) << k.asked;
        }
    }
    EXPECT_EQ(c.find(1)->name, "MainMenu Scene");
    EXPECT_EQ(c.find(2)->name, "LevelMode");
    // Sandbox is stored with index -1, yet asking for -1 finds nothing, because that value means
    // "no index".
    for (int missing : {-1, 3, 100}) EXPECT_EQ(c.find(missing), nullptr) << missing;
}

TEST(SceneCatalogue, RefusesANameAliasOrIndexTakenTwice) {
    struct Case {
        const char* what;
        SceneCatalogue::Entry entry;
    };
    // Index 7 is free in the sample, so the first six cases can only be refused for a name or
    // alias.
    const Case cases[] = {
        {"name again", {"Splash", 7, {}, empty()}},
        {"name taken as alias", {"Menu", 7, {}, empty()}},
        {"alias taken as name", {"Other", 7, {"LevelMode"}, empty()}},
        {"alias taken as alias", {"Other", 7, {"Level"}, empty()}},
        {"alias of its own name", {"Other", 7, {"Other"}, empty()}},
        {"alias twice in one entry", {"Other", 7, {"Same", "Same"}, empty()}},
        {"index again", {"Other", 2, {}, empty()}},
    };
    for (const auto& k : cases) {
        SceneCatalogue c = sample();
        EXPECT_THROW(c.add(k.entry), std::invalid_argument) << k.what;
        // A refused entry must leave the catalogue as it was, also when only its second alias
        // clashes.
        EXPECT_EQ(c.entries().size(), 4u) << k.what << ": nothing added";
    }
    SceneCatalogue c = sample();
    EXPECT_NO_THROW(c.add({"Another sandbox", -1, {}, empty()})) << "any number without index";
}

TEST(SceneCatalogue, LoadByAliasOrIndexMakesTheSceneActiveUnderItsOwnName) {
    Engine engine;
    const SceneCatalogue all = sample();
    for (auto& e : all.entries()) engine.catalogue().add(e);
    // Before any load the name is empty and the index is -1.
    EXPECT_EQ(engine.activeSceneName(), "");
    EXPECT_EQ(engine.activeSceneIndex(), -1);
    engine.loadScene("Menu");
    EXPECT_EQ(engine.activeSceneName(), "MainMenu Scene");
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    engine.loadScene(2);
    EXPECT_EQ(engine.activeSceneName(), "LevelMode");
    engine.loadScene("Sandbox");
    // A scene without a build index also reports -1, so this value alone does not tell that no
    // scene is loaded.
    EXPECT_EQ(engine.activeSceneIndex(), -1);
}

}  // namespace
}  // namespace ts
