// Arbitrary bytes as prefs.sqlite: the store either refuses them with PreferenceStoreError and
// leaves the folder exactly as it found it, or opens them and then keeps every value it commits.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/prefs/PreferenceStore.h"
#include "fuzz/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ts::fuzz;
    const auto file = writeInput("prefs.sqlite", data, size);
    const std::string before = readAll(file);
    std::unique_ptr<ts::PreferenceStore> store;
    try {
        store = ts::PreferenceStore::openFile(file);
    } catch (const ts::PreferenceStoreError&) {
        if (readAll(file) != before) broken("a refused file was changed");
        if (entriesInScratch() != 1) broken("a refused file got company in its folder");
        return 0;
    }
    try {
        const int32_t coins = store->getInt("NumberOfCoins");
        const int32_t written = coins == INT32_MAX ? 0 : coins + 1;
        store->setInt("NumberOfCoins", written);
        store->setString(
            "fuzz", std::string_view(reinterpret_cast<const char*>(data), size < 64 ? size : 64));
        store.reset();
        if (ts::PreferenceStore::openFile(file)->getInt("NumberOfCoins") != written)
            broken("a committed value was lost across a reopen");
    } catch (const ts::PreferenceStoreError& e) {
        broken("a file the store accepted failed later:", e.what());
    }
    return 0;
}
