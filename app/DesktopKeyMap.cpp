/*
 * Holds the key bindings in two maps, one from a game key to its ordered keyboard keys and one
 * from a keyboard key back to its game key. Both must change together, which is the work of bind.
 * A map starts from the defaults, and the entries of a key file then replace them one game key at
 * a time. Keyboard keys are written and read by their SDL names.
 */
#include "app/DesktopKeyMap.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace ts {
namespace {

// The order matters: the first name that SDL knows becomes the key shown to the player, so Return
// is listed before Keypad Enter.
std::vector<std::string> defaultNames(Key key) {
    switch (key) {
        case Key::Escape:
            return {"Escape", "AC Back"};
        case Key::Space:
            return {"Space"};
        case Key::Up:
            return {"Up"};
        case Key::Down:
            return {"Down"};
        case Key::Left:
            return {"Left"};
        case Key::Right:
            return {"Right"};
        case Key::W:
            return {"W"};
        case Key::A:
            return {"A"};
        case Key::S:
            return {"S"};
        case Key::D:
            return {"D"};
        case Key::P:
            return {"P"};
        case Key::F11:
            return {"F11"};
        case Key::Enter:
            return {"Return", "Keypad Enter"};
        case Key::R:
            return {"R"};
    }
    return {};
}

// Gives SDLK_UNKNOWN for a name SDL does not know, which the callers have to check.
SDL_Keycode codeOf(const std::string& name) {
    return SDL_GetKeyFromName(name.c_str());
}

}  // namespace

// Replaces the whole list of a game key. Take a file that swaps Up and Down: binding Down to the
// Up key frees the Down key and removes the Up key from the list of Up, and binding Up to the Down
// key then finds that key free.
void DesktopKeyMap::bind(Key key, std::vector<SDL_Keycode> codes) {
    // An old code another key has taken over meanwhile stays with that key: a file that swaps
    // two keys binds them one after the other.
    if (auto old = byKey_.find(key); old != byKey_.end())
        for (SDL_Keycode c : old->second)
            if (auto it = byCode_.find(c); it != byCode_.end() && it->second == key)
                byCode_.erase(it);
    for (SDL_Keycode c : codes) {
        // A code taken from another key's defaults leaves that key's list too, so the file
        // written back says what the keys do.
        if (auto it = byCode_.find(c); it != byCode_.end() && it->second != key)
            std::erase(byKey_[it->second], c);
        byCode_[c] = key;
    }
    // The list is moved last, after the loop above has read it.
    byKey_[key] = std::move(codes);
}

DesktopKeyMap DesktopKeyMap::defaults() {
    DesktopKeyMap m;
    // Relies on the values of Key running from 0 to kKeyCount - 1 without gaps.
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        std::vector<SDL_Keycode> codes;
        for (const std::string& n : defaultNames(key))
            if (SDL_Keycode c = codeOf(n); c != SDLK_UNKNOWN) codes.push_back(c);
        m.bind(key, std::move(codes));
    }
    return m;
}

DesktopKeyMap DesktopKeyMap::fromJson(const nlohmann::json& j, const std::string& label) {
    auto fail = [&](const std::string& where, const std::string& what) {
        return Error(fmt::format("{}: {}: {}", label, where, what));
    };
    if (!j.is_object())
        throw fail("/", "expected an object of game key names to keyboard key names");
    DesktopKeyMap m = defaults();
    // Records just the keys claimed by the file itself, with the entry that claimed them. Taking a
    // key from another game key's defaults is therefore allowed, while two entries naming the same
    // key are an error. With {"w": "Up"} alone, W moves to the Up key and the game's up is left
    // with none.
    std::map<SDL_Keycode, std::string> taken;
    for (const auto& [name, value] : j.items()) {
        const std::string at = "/" + name;
        const auto key = keyFromName(name);
        if (!key)
            throw fail(at,
                       "no game key of that name (escape, space, up, down, left, right, w, a, s, "
                       "d, p, f11, enter)");
        std::vector<std::string> names;
        if (value.is_string()) {
            names.push_back(value.get<std::string>());
        } else if (value.is_array()) {
            // An empty list is accepted and leaves the game key without a keyboard key.
            for (const auto& v : value) {
                if (!v.is_string()) throw fail(at, "expected a key name or a list of key names");
                names.push_back(v.get<std::string>());
            }
        } else {
            throw fail(at, "expected a key name or a list of key names");
        }
        std::vector<SDL_Keycode> codes;
        for (const std::string& n : names) {
            const SDL_Keycode c = codeOf(n);
            if (c == SDLK_UNKNOWN)
                throw fail(at, fmt::format("\"{}\" names no key of the keyboard", n));
            if (auto t = taken.find(c); t != taken.end() && t->second != name)
                throw fail(at, fmt::format("\"{}\" is already the key of \"{}\"", n, t->second));
            taken[c] = name;
            codes.push_back(c);
        }
        // Binding waits until the whole entry has been checked. An error in a later entry still
        // discards the map, as it is local until returned.
        m.bind(*key, std::move(codes));
    }
    return m;
}

DesktopKeyMap DesktopKeyMap::loadOrCreate(const std::filesystem::path& file, std::string& problem) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        DesktopKeyMap m = defaults();
        // With the error code passed in, a folder that cannot be made does not throw. The file
        // then fails to open, nothing is written and the defaults are returned all the same.
        std::filesystem::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::binary);
        if (out) out << m.toJson().dump(2) << '\n';
        return m;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
        // A folder opens as an empty stream, which would read as "not JSON".
        if (std::filesystem::is_directory(file, ec))
            throw Error(file.string() + ": is a folder, not a file");
        if (!in) throw Error(file.string() + ": cannot be read");
        nlohmann::json j;
        try {
            // Parse errors are turned into Error so that the single handler below deals with them
            // like a bad entry.
            j = nlohmann::json::parse(text.str());
        } catch (const nlohmann::json::exception& e) {  // a number too large is out_of_range
            throw Error(fmt::format("{}: not JSON: {}", file.string(), e.what()));
        }
        // One bad entry throws out the whole file: the handler returns the plain defaults and not
        // a partly changed map.
        return fromJson(j, file.string());
    } catch (const Error& e) {
        problem = std::string(e.what()) + "; playing with the default keys";
        return defaults();
    }
}

std::optional<SDL_Keycode> DesktopKeyMap::codeFor(Key key) const {
    auto it = byKey_.find(key);
    // A game key can be present with an empty list, when the file gives it none or another key
    // took its last one.
    if (it == byKey_.end() || it->second.empty()) return std::nullopt;
    return it->second.front();
}

std::optional<Key> DesktopKeyMap::keyFor(SDL_Keycode code) const {
    auto it = byCode_.find(code);
    if (it == byCode_.end()) return std::nullopt;
    return it->second;
}

void DesktopKeyMap::publishNames(Input& input) const {
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        const auto code = codeFor(key);
        // Unbound keys are passed on too, with an empty name, so that a name set earlier does not
        // linger.
        input.setBoundName(key, code ? SDL_GetKeyName(*code) : "");
    }
}

// Writes a list even for a single key, which fromJson accepts as well as plain text. A key without
// bindings becomes an empty list and so reads back as unbound instead of returning to its default.
nlohmann::json DesktopKeyMap::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, codes] : byKey_) {
        nlohmann::json names = nlohmann::json::array();
        for (SDL_Keycode c : codes) names.push_back(SDL_GetKeyName(c));
        j[std::string(keyName(key))] = names;
    }
    return j;
}

}  // namespace ts
