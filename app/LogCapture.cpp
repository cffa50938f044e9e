#include "app/LogCapture.h"

namespace ts {

void LogCapture::add(std::string_view line) {
    lines_.emplace_back(line);
}

std::optional<std::size_t> LogCapture::find(std::string_view line) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i] == line) return dropped_ + i + 1;
    return std::nullopt;
}

void LogCapture::movePast(std::size_t number) {
    // Lines before the match point can never be matched again, so they need not be kept.
    while (dropped_ < number && !lines_.empty()) {
        lines_.pop_front();
        ++dropped_;
    }
}

std::vector<std::string> LogCapture::lastPending(std::size_t n) const {
    const std::size_t from = lines_.size() > n ? lines_.size() - n : 0;
    return {lines_.begin() + static_cast<std::ptrdiff_t>(from), lines_.end()};
}

}  // namespace ts
