#pragma once
// The engine's log lines as a scenario sees them, with the match point that `expect log` moves.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ts {

class LogCapture {
public:
    /// Appends one line as written to the log.
    void add(std::string_view line);
    /// Number (from 1, counting every line ever captured) of the first line after the match point
    /// that equals `line`; nullopt when there is none.
    std::optional<std::size_t> find(std::string_view line) const;
    /// Moves the match point to just after line `number`; lines before it are dropped.
    void movePast(std::size_t number);
    /// Number of the last line before the match point (0 at the start).
    std::size_t mark() const { return dropped_; }
    /// Lines after the match point.
    std::size_t pendingCount() const { return lines_.size(); }
    /// The last `n` lines after the match point, oldest first.
    std::vector<std::string> lastPending(std::size_t n) const;

private:
    std::deque<std::string> lines_;
    std::size_t dropped_ = 0;
};

}  // namespace ts
