#pragma once
// Runs the built trailspin binary in a child process, the way a player's shell would (an
// argument vector, never a shell), with its standard streams in files of a test's folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace ts::testing_support {

/// What a run of the binary left: its exit code (128 + signal when killed) and its output.
struct Outcome {
    int code = -1;
    std::string out, err;
};

/// The whole file, or "" when there is none.
inline std::string readWholeFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Runs the binary with `args`, `input` on its standard input and `env` over the test's own
/// environment; the streams go through files in `dir`.
inline Outcome runTrailspin(const std::filesystem::path& dir, std::vector<std::string> args,
                            const std::string& input = "",
                            const std::map<std::string, std::string>& env = {}) {
    const std::filesystem::path in = dir / "stdin", out = dir / "stdout", err = dir / "stderr";
    std::ofstream(in, std::ios::binary) << input;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    args.insert(args.begin(), TRAILSPIN_BINARY);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        std::string s = *e;
        if (!env.count(s.substr(0, s.find('=')))) envStrings.push_back(s);
    }
    for (auto& [k, v] : env) envStrings.push_back(k + "=" + v);
    std::vector<char*> envp;
    for (auto& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    Outcome r;
    const int spawned =
        posix_spawn(&pid, TRAILSPIN_BINARY, &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        ADD_FAILURE() << "could not start " << TRAILSPIN_BINARY;
        return r;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = readWholeFile(out);
    r.err = readWholeFile(err);
    return r;
}

}  // namespace ts::testing_support
