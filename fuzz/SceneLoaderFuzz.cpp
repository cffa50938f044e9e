// Arbitrary bytes as a scene file: the loader must report every problem as a SceneLoadError and
// never crash, hang or trip a sanitizer, whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneLoader.h"

namespace {

// The shipped assets, so that real asset names in the seed scenes resolve.
const ts::AssetCatalogue& assets() {
    static const std::shared_ptr<const ts::Content> content = [] {
        try {
            return ts::Content::load(ts::Content::defaultDir());
        } catch (const std::exception&) {
            return std::shared_ptr<const ts::Content>();
        }
    }();
    static const ts::AssetCatalogue empty;
    return content ? content->assets() : empty;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ts::Engine engine;
    try {
        auto roots = ts::SceneLoader::build(engine, ts::SceneLoader::parse(text, "fuzz.json"),
                                            "fuzz.json", assets());
        // A scene that passed the checks must also enter the running world and play a frame.
        engine.catalogue().add({"Fuzz", 0, {}, [&roots](ts::Engine&) { return std::move(roots); }});
        engine.loadScene("Fuzz");
        engine.runFrame();
    } catch (const ts::SceneLoadError&) {
    }
    return 0;
}
