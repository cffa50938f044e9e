#pragma once
// The outside web addresses the menu opens, one set per engine run. They are settings of the
// content folder (settings.json, /urls/...), so the start-up code fills them once with load();
// a menu scene started on its own (a test) sets them directly or leaves them empty.
#include <string>
#include <string_view>

namespace ts {

class Content;
class Engine;

struct WebPages {
    /// The store's app-details address; the app's own store identifier is appended to it.
    std::string storePrefix;
    /// The publisher's page on the store.
    std::string publisher;
    std::string privacy;
    std::string socialOne;
    std::string socialTwo;

    /// The addresses of this engine run.
    static WebPages& of(Engine& engine);
    /// Fills the run's addresses from the settings /urls/storePrefix, /urls/publisher,
    /// /urls/privacy, /urls/socialOne and /urls/socialTwo; a missing setting stays empty.
    static void load(Engine& engine, const Content& content);
    /// Opens `url` through the platform; an empty or refused address opens nothing and writes
    /// one log line naming `what` (the operation that asked). True when opened.
    static bool open(Engine& engine, std::string_view what, const std::string& url);
};

}  // namespace ts
