#pragma once
// The window's log: every line goes to a file in the data folder instead of the terminal, which
// the game's per-frame lines would flood. When the file passes its size limit it becomes
// "<name>.1" (replacing an older one) and a new file starts, so the log never takes more than
// about twice the limit.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace ts {

class LogFile {
  public:
    /// Name of the window's log in the data folder.
    static constexpr const char* kFileName = "trailspin.log";
    /// Size at which the file is rotated, in bytes.
    static constexpr std::uintmax_t kDefaultLimit = 4u * 1024 * 1024;

    /// Appends to `file` (creating its folder); `problem` says why when it cannot be written, and
    /// every later line is then dropped.
    LogFile(std::filesystem::path file, std::string& problem, std::uintmax_t limit = kDefaultLimit);

    /// Writes one line and rotates the file once it has passed the limit.
    void write(std::string_view line);
    /// True while lines reach the file.
    bool isOpen() const { return out_.is_open(); }
    const std::filesystem::path& path() const { return file_; }

  private:
    void open(std::ios::openmode mode);
    void rotate();

    std::filesystem::path file_;
    std::uintmax_t limit_;
    std::uintmax_t size_ = 0;
    std::ofstream out_;
};

}  // namespace ts
