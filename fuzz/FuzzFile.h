#pragma once
// A scratch folder of one fuzz process and the small file helpers the file-format harnesses
// share: each input is written to disk, because the code under test opens files, not buffers.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace ts::fuzz {

/// A fresh folder under the system's temporary folder, made once per process.
inline const std::filesystem::path& scratchDir() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "trailspin-fuzz-XXXXXX");
        if (!::mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return dir;
}

/// Empties the scratch folder and writes `bytes` as `name` in it; returns the file's path.
inline std::filesystem::path writeInput(std::string_view name, const std::uint8_t* data,
                                        std::size_t size) {
    for (const auto& entry : std::filesystem::directory_iterator(scratchDir()))
        std::filesystem::remove_all(entry.path());
    const std::filesystem::path file = scratchDir() / name;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out.flush()) std::abort();
    return file;
}

/// The whole content of `file`.
inline std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Number of entries in the scratch folder.
inline std::size_t entriesInScratch() {
    const auto it = std::filesystem::directory_iterator(scratchDir());
    return static_cast<std::size_t>(std::distance(begin(it), end(it)));
}

/// Stops the run with a message libFuzzer keeps beside the input that caused it.
[[noreturn]] inline void broken(const char* what, const char* detail = "") {
    std::fprintf(stderr, "broken promise: %s %s\n", what, detail);
    std::abort();
}

}  // namespace ts::fuzz
