// Arbitrary bytes as analytics.sqlite: the export reads it without changing a byte or leaving a
// file beside it; the game's open either refuses it and leaves it as found, or records into it,
// and what it accepted can still be exported.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>

#include "engine/analytics/AnalyticsOutbox.h"
#include "fuzz/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ts::fuzz;
    using ts::AnalyticsOutbox;
    const auto file = writeInput(AnalyticsOutbox::kFileName, data, size);
    const std::string before = readAll(file);
    try {
        std::ostringstream out;
        AnalyticsOutbox::openFile(file, AnalyticsOutbox::Access::ReadOnly)->exportJsonLines(out);
    } catch (const ts::AnalyticsOutboxError&) {
    }
    if (readAll(file) != before) broken("the export changed the file");
    if (entriesInScratch() != 1) broken("the export left a file beside the outbox");

    std::unique_ptr<AnalyticsOutbox> outbox;
    try {
        outbox = AnalyticsOutbox::openFile(file);
    } catch (const ts::AnalyticsOutboxError&) {
        if (readAll(file) != before) broken("a refused outbox was changed");
        if (entriesInScratch() != 1) broken("a refused outbox got company in its folder");
        return 0;
    }
    try {
        const std::size_t had = outbox->count();
        outbox->record(ts::AnalyticsChannel::Sdk, "fuzz", 1.0);
        if (outbox->count() != had + 1) broken("a recorded event is missing");
        std::ostringstream out;
        outbox->exportJsonLines(out);
    } catch (const ts::AnalyticsOutboxError& e) {
        broken("an outbox the game accepted failed later:", e.what());
    }
    return 0;
}
