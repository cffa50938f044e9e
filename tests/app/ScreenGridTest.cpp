// The spacing grid of every screen: the positions, sizes and margins the scene files give their
// UI rectangles, and those of the UI the game builds in code, are whole steps of the theme's
// grid, so gaps and edges line up from one screen to the next.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/UiTheme.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Toasts.h"
#include "game/records/LevelRecords.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

bool onGrid(float value, float grid) {
    const float steps = value / grid;
    return std::abs(steps - std::round(steps)) < 1e-4f;
}

std::string objectPath(const SceneObject& o) {
    return (o.parent() ? objectPath(*o.parent()) : "") + "/" + o.name();
}

// "scene object field value" for each authored value of `layout` that is off the grid.
void offGrid(const std::string& scene, const SceneObject& o, const Layout& layout, float grid,
             std::vector<std::string>& faults) {
    struct Value {
        const char* field;
        float value;
    };
    std::vector<Value> values;
    if (layout.stretch)
        values = {{"margin.left", layout.margin.left},
                  {"margin.bottom", layout.margin.bottom},
                  {"margin.right", layout.margin.right},
                  {"margin.top", layout.margin.top}};
    else
        values = {{"pos.x", layout.pos.x},
                  {"pos.y", layout.pos.y},
                  {"size.x", layout.size.x},
                  {"size.y", layout.size.y}};
    for (const Value& v : values)
        if (!onGrid(v.value, grid))
            faults.push_back(fmt::format("{} {} {} = {}", scene, objectPath(o), v.field, v.value));
}

TEST(ScreenGrid, EveryAuthoredRectOfEveryScreenKeepsToTheThemesGrid) {
    const auto content = Content::load(Content::defaultDir());
    const float grid = UiTheme(&content->assets()).grid;
    ASSERT_EQ(grid, 5) << "the grid the screens are drawn to; change it with the screens";

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(content->dir() / "scenes"))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 7u);

    std::vector<std::string> faults;
    std::size_t rects = 0;
    for (const fs::path& file : files) {
        Engine engine;
        const auto roots = SceneLoader::buildFile(engine, file, content->assets());
        const std::string scene = file.filename().string();
        std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
            if (const Layout* layout = o.get<Layout>()) {
                ++rects;
                offGrid(scene, o, *layout, grid, faults);
            }
            for (std::size_t i = 0; i < o.childCount(); ++i) walk(o.child(i));
        };
        for (const auto& root : roots) walk(*root);
    }
    EXPECT_GT(rects, 300u) << "the screens' rectangles were walked";
    EXPECT_TRUE(faults.empty()) << fmt::format("{} values off the {} px grid:\n{}", faults.size(),
                                               grid, fmt::join(faults, "\n"));

    // The UI the game builds in code: the records under each level's button and the toasts.
    struct Constant {
        const char* name;
        float value;
    };
    const Constant constants[] = {
        {"LevelRecords::kGapBelow", LevelRecords::kGapBelow},
        {"LevelRecords::kTimeOffset", LevelRecords::kTimeOffset},
        {"LevelRecords::kMedalOffset", LevelRecords::kMedalOffset},
        {"LevelRecords::kTimeSize.x", LevelRecords::kTimeSize.x},
        {"LevelRecords::kTimeSize.y", LevelRecords::kTimeSize.y},
        {"LevelRecords::kMedalSize.x", LevelRecords::kMedalSize.x},
        {"LevelRecords::kMedalSize.y", LevelRecords::kMedalSize.y},
        {"Toasts::kBottom", Toasts::kBottom},
        {"Toasts::kGap", Toasts::kGap},
        {"Toasts::kPadding", Toasts::kPadding},
    };
    for (const Constant& c : constants)
        EXPECT_TRUE(onGrid(c.value, grid)) << c.name << " = " << c.value;
}

}  // namespace
}  // namespace ts
