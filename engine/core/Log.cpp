#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace ts {

void Log::info(std::string_view line) {
    if (!enabled_) return;
    for (auto& [id, sink] : sinks_) sink(line);
}

int Log::addSink(Sink sink) {
    sinks_.emplace_back(nextId_, std::move(sink));
    return nextId_++;
}

void Log::removeSink(int id) {
    std::erase_if(sinks_, [id](const auto& s) { return s.first == id; });
}

Log::Sink Log::stdoutSink() {
    return [](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    };
}

}  // namespace ts
