#pragma once
// The engine's log lines as a scenario sees them, with the match point that `expect log` moves.
// A long script may log millions of lines; once told which texts its expectations look for, the
// capture keeps only lines of those texts (and the last few, for messages), not every line.
#include <cstddef>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ts {

class LogCapture {
public:
    /// Appends one line as written to the log.
    void add(std::string_view line);
    /// From now on only lines equal to one of `texts` can be found; others are counted and
    /// dropped. Until this is called every line is kept.
    void keepOnly(std::set<std::string, std::less<>> texts);
    /// Number (from 1, counting every line ever captured) of the first line after the match point
    /// that equals `line`; nullopt when there is none.
    std::optional<std::size_t> find(std::string_view line) const;
    /// Moves the match point to just after line `number`; lines before it are dropped.
    void movePast(std::size_t number);
    /// Number of the last line before the match point (0 at the start).
    std::size_t mark() const { return mark_; }
    /// Lines after the match point.
    std::size_t pendingCount() const { return added_ - mark_; }
    /// The last `n` lines after the match point, oldest first (at most kRecent once keepOnly()
    /// has been called).
    std::vector<std::string> lastPending(std::size_t n) const;
    /// How many of the latest lines are kept whatever their text.
    static constexpr std::size_t kRecent = 8;

private:
    using Numbered = std::pair<std::size_t, std::string>;
    bool wanted(std::string_view line) const;

    std::deque<Numbered> lines_;   // after the match point, that find() may still return
    std::deque<Numbered> recent_;  // the latest ones, for messages (only while filtering)
    std::optional<std::set<std::string, std::less<>>> keep_;
    std::size_t added_ = 0;
    std::size_t mark_ = 0;
};

}  // namespace ts
