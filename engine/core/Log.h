#pragma once
// Information log of the game: plain lines, an on/off switch, and sinks that receive each line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ts {

class Log {
public:
    using Sink = std::function<void(std::string_view)>;

    /// Writes one line to every sink, unless the log is switched off.
    void info(std::string_view line);
    /// Switches output on or off; lines written while off are dropped.
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    /// Adds a sink; returns its id for removeSink.
    int addSink(Sink sink);
    void removeSink(int id);
    /// A sink that prints to standard output.
    static Sink stdoutSink();

private:
    bool enabled_ = true;
    int nextId_ = 0;
    std::vector<std::pair<int, Sink>> sinks_;
};

}  // namespace ts
