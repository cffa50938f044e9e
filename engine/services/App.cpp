#include "engine/services/App.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace ts {
namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

Reachability lookUpSystemReachability() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return Reachability::NotReachable;
    bool found = false;
    for (const ifaddrs* it = list; it != nullptr && !found; it = it->ifa_next) {
        if (it->ifa_addr == nullptr) continue;
        const int family = it->ifa_addr->sa_family;
        const unsigned flags = it->ifa_flags;
        found = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) != 0 &&
                (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
    }
    ::freeifaddrs(list);
    // A desktop has no carrier data; any working interface counts as the local network.
    return found ? Reachability::LocalNetwork : Reachability::NotReachable;
}

}  // namespace

bool App::isAcceptableUrl(std::string_view url) {
    std::size_t rest = 0;
    if (startsWithIgnoringCase(url, "https://"))
        rest = 8;
    else if (startsWithIgnoringCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (url.size() == rest) return false;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;  // controls and space
    }
    return true;
}

bool App::openUrl(std::string url) {
    if (!isAcceptableUrl(url)) {
        lastError_ = fmt::format(
            "refused to open {:?}: only http:// and https:// addresses without spaces or control "
            "characters are opened",
            url);
        refusedUrls_.push_back(std::move(url));
        return false;
    }
    openedUrls_.push_back(url);
    return urlMode_ == UrlMode::Record || launchDesktop(url);
}

bool App::launchDesktop(const std::string& url) {
    // An argument vector, never a shell, so nothing in the address is interpreted.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        lastError_ = fmt::format("could not start xdg-open for {}: {}", url, std::strerror(rc));
        return false;
    }
    // The browser may outlive the game; a detached waiter reaps only this child, leaving the
    // process's other children and its SIGCHLD disposition alone.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

Reachability App::reachability() const {
    if (forcedReachability_) return *forcedReachability_;
    // Looking the interfaces up is a system call per frame otherwise; once a second is plenty
    // for a panel that tells the player the network is gone.
    const auto now = std::chrono::steady_clock::now();
    if (!systemReachability_ || now - systemCheckedAt_ >= std::chrono::seconds(1)) {
        systemReachability_ = lookUpSystemReachability();
        systemCheckedAt_ = now;
    }
    return *systemReachability_;
}

bool App::setScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    screenWidth_ = width;
    screenHeight_ = height;
    return true;
}

}  // namespace ts
