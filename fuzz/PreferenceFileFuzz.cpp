// Arbitrary bytes as prefs.sqlite: the store either opens them, keeps what it read and writes on
// top, or refuses them with PreferenceStoreError and leaves the folder exactly as it found it.
#include <cstddef>
#include <cstdint>

#include "engine/prefs/PreferenceStore.h"
#include "fuzz/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ts::fuzz;
    const auto file = writeInput("prefs.sqlite", data, size);
    const std::string before = readAll(file);
    try {
        auto store = ts::PreferenceStore::openFile(file);
        const int32_t coins = store->getInt("NumberOfCoins");
        store->setInt("NumberOfCoins", coins == INT32_MAX ? 0 : coins + 1);
        store->setString(
            "fuzz", std::string_view(reinterpret_cast<const char*>(data), size < 64 ? size : 64));
        const int32_t written = store->getInt("NumberOfCoins");
        store.reset();
        // What was committed must be there on the next open.
        if (ts::PreferenceStore::openFile(file)->getInt("NumberOfCoins") != written)
            broken("a committed value was lost across a reopen");
    } catch (const ts::PreferenceStoreError&) {
        if (readAll(file) != before) broken("a refused file was changed");
        if (entriesInScratch() != 1) broken("a refused file got company in its folder");
    }
    return 0;
}
