/*
 * Checks the map from keyboard keys to game keys: its defaults, its JSON form and its file on
 * disk. fromJson lays the file's entries over the defaults and throws Error, naming the file and
 * the JSON path, when an entry is bad. loadOrCreate writes a missing file, and for one it can't
 * use it fills in the problem text and returns the defaults. A keyboard key serves one game key at
 * most, while a game key may have several keyboard keys or none.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "app/DesktopKeyMap.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

class DesktopKeyMapTest : public testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("trailspin-keys-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // A file that cannot be opened reads as an empty text.
    std::string read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
};

TEST_F(DesktopKeyMapTest, EachGameKeyStandsOnItsNamesakeByDefault) {
    const DesktopKeyMap m = DesktopKeyMap::defaults();
    const std::pair<SDL_Keycode, Key> cases[] = {
        {SDLK_UP, Key::Up},          {SDLK_w, Key::W},          {SDLK_ESCAPE, Key::Escape},
        {SDLK_AC_BACK, Key::Escape}, {SDLK_SPACE, Key::Space},  {SDLK_p, Key::P},
        {SDLK_F11, Key::F11},        {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter},
    };
    for (auto [code, key] : cases) {
        ASSERT_TRUE(m.keyFor(code)) << SDL_GetKeyName(code);
        EXPECT_EQ(*m.keyFor(code), key) << SDL_GetKeyName(code);
    }
    EXPECT_FALSE(m.keyFor(SDLK_q));
}

TEST_F(DesktopKeyMapTest, AFileMovesTheKeysItNamesAndKeepsTheOthers) {
    // The left side names the game key and the right side the keyboard key, so "w": "Z" puts the
    // game's W on the keyboard's Z. Return is a default of Enter; here Space takes it and Enter is
    // given Keypad Enter.
    const DesktopKeyMap m = DesktopKeyMap::fromJson(
        nlohmann::json::parse(
            R"({"w": "Z", "a": ["Q", "J"], "space": "Return", "enter": "Keypad Enter"})"),
        "keys.json");
    EXPECT_EQ(m.keyFor(SDLK_z), Key::W);
    EXPECT_EQ(m.keyFor(SDLK_q), Key::A);
    EXPECT_EQ(m.keyFor(SDLK_j), Key::A);
    // An entry replaces the default keys of its game key and does not add to them, so the
    // keyboard's W now does nothing.
    EXPECT_FALSE(m.keyFor(SDLK_w)) << "moved away";
    EXPECT_EQ(m.keyFor(SDLK_RETURN), Key::Space);
    EXPECT_EQ(m.keyFor(SDLK_UP), Key::Up) << "left as it was";
    const nlohmann::json written = m.toJson();
    EXPECT_EQ(written["a"], nlohmann::json::array({"Q", "J"}));
}

TEST_F(DesktopKeyMapTest, KeysCanSwapAndATakenDefaultLeavesItsOldKey) {
    // The keyboard's A is a default of the game key "a", which this file does not mention, so the
    // default gives way to "down". Two entries of the same file that claim one key are an error
    // instead, as the "Z" case in the next test shows.
    const DesktopKeyMap m = DesktopKeyMap::fromJson(
        nlohmann::json::parse(R"({"up": "W", "w": "Up", "down": "A"})"), "keys.json");
    EXPECT_EQ(m.keyFor(SDLK_w), Key::Up);
    EXPECT_EQ(m.keyFor(SDLK_UP), Key::W);
    EXPECT_EQ(m.keyFor(SDLK_a), Key::Down);
    const nlohmann::json written = m.toJson();
    // A key given as a single name is written back as a list of one.
    EXPECT_EQ(written["up"], nlohmann::json::array({"W"}));
    EXPECT_EQ(written["w"], nlohmann::json::array({"Up"}));
    EXPECT_EQ(written["a"], nlohmann::json::array()) << "A now pedals down, not left";
    EXPECT_EQ(DesktopKeyMap::fromJson(written, "keys.json").keyFor(SDLK_a), Key::Down)
        << "the written file reads back the same";
}

TEST_F(DesktopKeyMapTest, ABadFileIsNamedPreciselyAndChangesNothing) {
    struct Case {
        const char* text;
        const char* message;
    };
    // nlohmann::json sorts object members by name, so in the last case "up" precedes "w" once
    // parsed, whatever their order in the text. The error is laid on "w" and names "up" as the
    // owner.
    const Case cases[] = {
        {R"([1, 2])", "keys.json: /: expected an object"},
        {R"({"jump": "J"})", "keys.json: /jump: no game key of that name"},
        {R"({"w": 5})", "keys.json: /w: expected a key name or a list of key names"},
        {R"({"w": ["Z", 1]})", "keys.json: /w: expected a key name or a list of key names"},
        {R"({"w": "NoSuchKey"})", "keys.json: /w: \"NoSuchKey\" names no key of the keyboard"},
        {R"({"w": "Z", "up": "Z"})", "keys.json: /w: \"Z\" is already the key of \"up\""},
    };
    for (const Case& c : cases) {
        try {
            DesktopKeyMap::fromJson(nlohmann::json::parse(c.text), "keys.json");
            ADD_FAILURE() << c.text;
        } catch (const DesktopKeyMap::Error& e) {
            // Only the start of the message is compared, so it may go on with further detail.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

TEST_F(DesktopKeyMapTest, AMissingFileIsWrittenWithTheDefaultsAndABrokenOneIsLeftAlone) {
    // The data folder does not exist yet, so loadOrCreate has to make it along with the file.
    const fs::path file = dir / "data" / DesktopKeyMap::kFileName;
    std::string problem;
    DesktopKeyMap::loadOrCreate(file, problem);
    EXPECT_EQ(problem, "");
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(nlohmann::json::parse(read(file)), DesktopKeyMap::defaults().toJson());

    std::ofstream(file) << R"({"p": "Pause"})";
    EXPECT_EQ(DesktopKeyMap::loadOrCreate(file, problem).keyFor(SDLK_PAUSE), Key::P);
    EXPECT_EQ(problem, "");

    std::ofstream(file) << "{ not json";
    const DesktopKeyMap fallback = DesktopKeyMap::loadOrCreate(file, problem);
    EXPECT_NE(problem.find(file.string() + ": not JSON"), std::string::npos) << problem;
    EXPECT_NE(problem.find("default keys"), std::string::npos) << problem;
    EXPECT_EQ(fallback.keyFor(SDLK_p), Key::P);
    // Writing the defaults over a broken file would lose the player's own text, so it must read
    // back unchanged.
    EXPECT_EQ(read(file), "{ not json");
}

TEST_F(DesktopKeyMapTest, AKeyFileThatCannotBeUsedSaysWhyAndPlaysWithTheDefaults) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* says;
    };
    // Each make() gets the path of the key file itself, of which only the parent folder exists, so
    // the first case puts a folder where the file belongs.
    const std::vector<Case> cases = {
        {"a folder", [](const fs::path& f) { fs::create_directories(f); },
         "is a folder, not a file"},
        // nlohmann reports this as out of range, not as a parse error.
        {"a number too large for any type",
         [](const fs::path& f) { std::ofstream(f) << R"({"up": 1e999999})"; }, "not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / c.name / DesktopKeyMap::kFileName;
        fs::create_directories(file.parent_path());
        c.make(file);
        std::string problem;
        const DesktopKeyMap map = DesktopKeyMap::loadOrCreate(file, problem);
        EXPECT_NE(problem.find(file.string() + ": " + c.says), std::string::npos) << problem;
        EXPECT_EQ(map.keyFor(SDLK_UP), Key::Up);
    }
}

}  // namespace
}  // namespace ts
