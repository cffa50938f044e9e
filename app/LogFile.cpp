#include "app/LogFile.h"

#include <system_error>
#include <utility>

namespace ts {

LogFile::LogFile(std::filesystem::path file, std::string& problem, std::uintmax_t limit)
    : file_(std::move(file)), limit_(limit) {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    open(std::ios::app);
    if (!out_) {
        problem = file_.string() + ": the log cannot be written; log lines are dropped";
        return;
    }
    const auto size = std::filesystem::file_size(file_, ec);
    size_ = ec ? 0 : size;
}

void LogFile::write(std::string_view line) {
    if (!out_.is_open()) return;
    out_ << line << '\n';
    // Flushed at once: the last lines before a crash are the ones worth reading.
    out_.flush();
    size_ += line.size() + 1;
    if (size_ >= limit_) rotate();
}

void LogFile::open(std::ios::openmode mode) {
    out_.open(file_, std::ios::out | mode);
}

void LogFile::rotate() {
    out_.close();
    std::filesystem::path old = file_;
    old += ".1";
    std::error_code ec;
    std::filesystem::rename(file_, old, ec);
    // Without the rename the file starts again from empty, which still bounds its size.
    open(std::ios::trunc);
    size_ = 0;
}

}  // namespace ts
