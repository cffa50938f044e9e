/*
 * Passes each line to the sinks in the order they were added. Sinks that take no severity are
 * wrapped, so a single list serves both kinds.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace ts {

void Log::write(Severity severity, std::string_view line) {
    // Counted even while output is off, so a test run still notices them.
    if (severity == Severity::Error) ++errors_;
    if (!enabled_) return;
    // A sink must not add or remove sinks while it runs, since that changes the vector being
    // walked.
    for (auto& [id, sink] : sinks_) sink(severity, line);
}

int Log::addSink(Sink sink) {
    return addSink([sink = std::move(sink)](Severity, std::string_view line) { sink(line); });
}

int Log::addSink(SeveritySink sink) {
    sinks_.emplace_back(nextId_, std::move(sink));
    // Ids are not reused after a removal, so removing the same id twice does nothing the second
    // time.
    return nextId_++;
}

void Log::removeSink(int id) {
    std::erase_if(sinks_, [id](const auto& s) { return s.first == id; });
}

Log::SeveritySink Log::stdoutSink() {
    return [](Severity severity, std::string_view line) {
        if (severity == Severity::Error) std::fputs("error: ", stdout);
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    };
}

}  // namespace ts
