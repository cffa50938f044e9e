// Arbitrary bytes as keys.json: a file that cannot be used leaves the defaults and a reason, is
// never changed, and one that can be used writes back the same map it was read as.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/DesktopKeyMap.h"
#include "fuzz/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ts::fuzz;
    const auto file = writeInput(ts::DesktopKeyMap::kFileName, data, size);
    std::string problem;
    const ts::DesktopKeyMap map = ts::DesktopKeyMap::loadOrCreate(file, problem);
    if (readAll(file) != std::string(reinterpret_cast<const char*>(data), size))
        broken("the key file was changed");
    if (!problem.empty()) return 0;
    const nlohmann::json written = map.toJson();
    if (ts::DesktopKeyMap::fromJson(written, "again").toJson() != written)
        broken("a usable key map does not read back as itself");
    return 0;
}
