#pragma once
// The log of a run: plain lines, each with a severity, an on/off switch, and sinks that receive
// each line. The game's own lines are information; faults the engine meets (a routine that
// threw, a scene that could not be loaded, an operation that does not exist) are errors, so a
// test run can fail on them.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ts {

class Log {
  public:
    enum class Severity { Info, Error };
    /// Receives the text of every line, whatever its severity.
    using Sink = std::function<void(std::string_view line)>;
    /// Receives every line with its severity.
    using SeveritySink = std::function<void(Severity severity, std::string_view line)>;

    /// Writes an information line to every sink, unless the log is switched off.
    void info(std::string_view line) { write(Severity::Info, line); }
    /// Writes an error line: a fault the game goes on after, but that should not happen.
    void error(std::string_view line) { write(Severity::Error, line); }
    void write(Severity severity, std::string_view line);
    /// Switches output on or off; lines written while off are dropped.
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    /// Error lines written so far, output on or off.
    std::size_t errorCount() const { return errors_; }
    /// Adds a sink; returns its id for removeSink.
    int addSink(Sink sink);
    int addSink(SeveritySink sink);
    void removeSink(int id);
    /// A sink that prints to standard output; error lines start with "error: ".
    static SeveritySink stdoutSink();

  private:
    bool enabled_ = true;
    std::size_t errors_ = 0;
    int nextId_ = 0;
    std::vector<std::pair<int, SeveritySink>> sinks_;
};

}  // namespace ts
