/*
 * Numbers captured lines with added_, which goes on counting lines that are dropped, so a line's
 * number does not depend on the filter. Both queues hold these numbers, and mark_ is compared with
 * them: movePast() removes matched lines from lines_, while recent_ is trimmed by length only and
 * lastPending() stops at the mark.
 */
#include "app/LogCapture.h"

#include <algorithm>

namespace ts {

bool LogCapture::wanted(std::string_view line) const {
    return !keep_ || keep_->find(line) != keep_->end();
}

void LogCapture::add(std::string_view line) {
    ++added_;
    if (wanted(line)) lines_.emplace_back(added_, line);
    if (!keep_) return;
    recent_.emplace_back(added_, line);
    if (recent_.size() > kRecent) recent_.pop_front();
}

void LogCapture::keepOnly(std::set<std::string, std::less<>> texts) {
    keep_ = std::move(texts);
    std::erase_if(lines_, [this](const Numbered& l) { return !wanted(l.second); });
}

std::optional<std::size_t> LogCapture::find(std::string_view line) const {
    for (const auto& [number, text] : lines_)
        if (text == line) return number;
    return std::nullopt;
}

void LogCapture::movePast(std::size_t number) {
    // Lines before the match point can never be matched again, so they need not be kept.
    number = std::min(number, added_);
    while (!lines_.empty() && lines_.front().first <= number) lines_.pop_front();
    // Never moves back, and the clamp to added_ above keeps pendingCount() from wrapping below
    // zero.
    mark_ = std::max(mark_, number);
}

std::vector<std::string> LogCapture::lastPending(std::size_t n) const {
    const std::deque<Numbered>& from = keep_ ? recent_ : lines_;
    std::vector<std::string> out;
    for (auto it = from.rbegin(); it != from.rend() && out.size() < n && it->first > mark_; ++it)
        out.push_back(it->second);
    std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace ts
