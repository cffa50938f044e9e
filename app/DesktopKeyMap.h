#pragma once
// Which keys of the keyboard stand for the game's keys, as the player may set them in keys.json
// of the data folder: an object from the game's key names ("up", "w", "escape", ...) to a key
// name of the keyboard or a list of them ("Up", ["Escape", "AC Back"]), as SDL names keys.
// Keys the file leaves out keep their default (each game key on its namesake).
#include <SDL.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services/Input.h"
#include "engine/services/Key.h"

namespace ts {

class DesktopKeyMap {
  public:
    /// A key file that cannot be used; the message names the file, the entry and why.
    class Error : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };
    /// Name of the file in the data folder.
    static constexpr const char* kFileName = "keys.json";

    /// Every game key on its namesake; Escape also on the phone-style back key, Enter also on
    /// the keypad's.
    static DesktopKeyMap defaults();
    /// The defaults changed by a parsed key file; `label` names it in errors. Throws Error.
    static DesktopKeyMap fromJson(const nlohmann::json& j, const std::string& label);
    /// The map of `file`. A missing file gets the defaults written into it for the player to
    /// edit; a file that cannot be used is left as it is and the defaults are used, with the
    /// reason in `problem`.
    static DesktopKeyMap loadOrCreate(const std::filesystem::path& file, std::string& problem);

    /// The game key a keyboard key stands for, if any.
    std::optional<Key> keyFor(SDL_Keycode code) const;
    /// The first keyboard key bound to a game key, if any.
    std::optional<SDL_Keycode> codeFor(Key key) const;
    /// The map as keys.json writes it.
    nlohmann::json toJson() const;
    /// Tells `input` the name of the first keyboard key each game key is on (none for a game
    /// key the map leaves without one), so the game names the keys the player pressed.
    void publishNames(Input& input) const;

  private:
    void bind(Key key, std::vector<SDL_Keycode> codes);

    std::map<Key, std::vector<SDL_Keycode>> byKey_;
    std::map<SDL_Keycode, Key> byCode_;
};

}  // namespace ts
