#include "game/session/adventure.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/ads/AdsManager_ZL.h"
#include "game/session/ModeSteps.h"

namespace ts {

namespace {

// The instructions are typed one 16-bit text unit per step, as the text's length is counted in
// such units. Labels hold UTF-8, so a character outside the basic plane (two units) appears whole
// at its first unit and its second unit adds nothing; a byte that is not valid UTF-8 counts as
// one unit shown as U+FFFD.
std::vector<std::string> textUnits(const std::string& msg) {
    std::vector<std::string> units;
    std::size_t i = 0;
    while (i < msg.size()) {
        auto b = static_cast<unsigned char>(msg[i]);
        std::size_t len = b < 0x80           ? 1
                          : (b >> 5) == 0x6  ? 2
                          : (b >> 4) == 0xE  ? 3
                          : (b >> 3) == 0x1E ? 4
                                             : 0;
        bool valid = len > 0 && i + len <= msg.size();
        std::uint32_t cp = len == 1   ? b
                           : len == 2 ? (b & 0x1F)
                           : len == 3 ? (b & 0x0F)
                                      : (b & 0x07);
        for (std::size_t k = 1; valid && k < len; ++k) {
            auto c = static_cast<unsigned char>(msg[i + k]);
            if ((c >> 6) != 0x2) valid = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (cp < kMin[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
            valid = false;
        if (!valid) {
            units.emplace_back("\xEF\xBF\xBD");
            ++i;
            continue;
        }
        units.push_back(msg.substr(i, len));
        if (cp >= 0x10000) units.emplace_back();
        i += len;
    }
    return units;
}
}  // namespace

void adventure::onStart() {
    session::setActive(env, true);
    Display();
    const adventure* own = object().get<adventure>();
    startRoutine(TextTyper((own ? *own : *this).InstructionText));
    // The per-frame step puts the time scale back to 0 from the first frame while the
    // instructions show.
    engine().clock().setTimeScale(1);
    AdsManager_ZL::requestInterstitial(engine(), Adspref::GameEnd, false);
}

void adventure::GameSuccess() {
    const auto& mode = session::modeOf<adventure>();
    GamePaused = true;
    session::setEnabled(touchCanvas, false);
    session::setActiveAt(Panels, mode.panel(session::PanelRole::Complete), true);
    mode.interstitial(engine(), Adspref::GameEnd, false);
}

void adventure::OKbutton() {
    GamePaused = false;
    session::setEnabled(touchCanvas, true);
    session::setActive(displaypanel, false);
}

void adventure::restart() {
    engine().loadScene(kSceneName);
}

void adventure::Display() {
    GamePaused = true;
    session::setEnabled(touchCanvas, false);
    session::setActive(displaypanel, true);
}

// Real-time waits, so the text goes on typing while the ride stands still; OKbutton does not stop
// it, and the rest lands on the hidden panel.
Routine adventure::TextTyper(std::string msg) {
    session::setText(text1, "");
    const std::vector<std::string> units = textUnits(msg);
    for (const std::string& unit : units) {
        if (Label* label = text1.get()) label->text = label->text + unit;
        co_await realSeconds(kTypingStep);
        engine().log().info("Instruction Text");
    }
}

// The shared operations' bodies, for this class.
template class session::RideController<adventure>;

namespace {
const Registration<adventure> adventureRegistration{
    "adventure", [](TypeBuilder<adventure>& t) {
        t.field("abc", &adventure::abc)
            .field("touchCanvas", &adventure::touchCanvas)
            .field("Panels", &adventure::Panels)
            .field("counter", &adventure::counter)
            .field("count", &adventure::count)
            .field("displaypanel", &adventure::displaypanel)
            .field("InstructionText", &adventure::InstructionText)
            .field("text1", &adventure::text1)
            .field("pauseScreen", &adventure::pauseScreen)
            .field("GamePaused", &adventure::GamePaused)
            .field("env", &adventure::env)
            .op("updateCounter", &adventure::updateCounter)
            .op("GameSuccess", &adventure::GameSuccess)
            .op("OKbutton", &adventure::OKbutton)
            .op("PauseGame", &adventure::PauseGame)
            .op("Resume", &adventure::Resume)
            .op("restart", &adventure::restart)
            .op("MainMenu", &adventure::MainMenu)
            .op("Display", &adventure::Display)
            .op("TextTyper", &adventure::TextTyper);
    }};
}  // namespace

}  // namespace ts
