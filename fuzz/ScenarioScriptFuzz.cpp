// Scenario scripts from arbitrary bytes: splitting them and checking every command never crash
// or hang. The engine factory makes nothing, so a script that passes its check stops at the launch.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string_view>

#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "engine/core/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ts::ScenarioScript script;
    try {
        script = ts::ScenarioScript::parse(text);
    } catch (const ts::ScenarioScript::ParseError&) {
        return 0;
    }
    std::ostringstream out, err;
    ts::ScenarioRunner runner(
        [](const std::function<void(ts::Engine&)>&) { return std::unique_ptr<ts::Engine>(); }, out,
        err);
    runner.run(script);
    return 0;
}
