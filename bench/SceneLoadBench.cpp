// Scene loading: parse + validate + build of a generated 5,000-object scene file, next to a bare
// JSON parse of the same text, so the loader's own cost can be read as a ratio.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/AssetCatalogue.h"
#include "engine/scene/SceneLoader.h"

namespace {

// Groups of coins with a look, a trigger collider and a spinning coin component, like a level.
std::string generatedScene(int objects) {
    nlohmann::json doc;
    doc["templates"]["Coin"] = {
        {"name", "Coin"},
        {"tag", "coin"},
        {"look", {{"shape", "cylinder"}, {"size", {0.6, 0.1, 0.6}}, {"color", "#f5c542"}}},
        {"components",
         {{{"type", "collectable"}, {"speed", 90}}, {{"type", "BoxCollider"}, {"trigger", true}}}}};
    auto& roots = doc["objects"] = nlohmann::json::array();
    const int perGroup = 50;
    for (int g = 0; g * perGroup < objects; ++g) {
        nlohmann::json group = {{"name", "Group" + std::to_string(g)},
                                {"children", nlohmann::json::array()}};
        for (int i = 0; i < perGroup && g * perGroup + i < objects; ++i)
            group["children"].push_back({{"template", "Coin"},
                                         {"name", "Coin" + std::to_string(i)},
                                         {"position", {i * 2.0, 1.0, g * 3.0}}});
        roots.push_back(std::move(group));
    }
    return doc.dump();
}

const std::string& sceneText() {
    static const std::string text = generatedScene(5000);
    return text;
}

void BM_SceneLoad5000(benchmark::State& state) {
    ts::Engine engine;
    ts::AssetCatalogue assets;
    for (auto _ : state) {
        auto roots = ts::SceneLoader::build(engine, ts::SceneLoader::parse(sceneText(), "bench"),
                                            "bench", assets);
        benchmark::DoNotOptimize(roots.data());
    }
    state.SetLabel("parse + validate + instantiate");
}
BENCHMARK(BM_SceneLoad5000)->Unit(benchmark::kMillisecond);

void BM_BareJsonParse5000(benchmark::State& state) {
    for (auto _ : state) {
        auto doc = nlohmann::json::parse(sceneText());
        benchmark::DoNotOptimize(doc.size());
    }
}
BENCHMARK(BM_BareJsonParse5000)->Unit(benchmark::kMillisecond);

}  // namespace
