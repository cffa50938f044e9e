// The adventure controller: the instructions typed in real time while the ride stands still, the
// ride itself, its end panels and its ad requests.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/TypeInfo.h"
#include "game/session/adventure.h"
#include "tests/game/session/SessionFixture.h"

namespace ts::test {
namespace {

class AdventureMode : public SessionTest {
  protected:
    // Looks the controller up on every call instead of keeping a reference, so a test may load a
    // scene and go on using it. The result is dereferenced unchecked, so the scene has to be
    // started first.
    adventure& ctrl() { return *adventure::instance(engine).get(); }
    std::string typed() { return label("/UI/Typed").text; }
    /// Runs frames until `seconds` of real time have passed since `from`.
    void runUntil(double from, double seconds) {
        while (engine.clock().realTime() - from < seconds - 1e-9) engine.runFrame();
    }
};

TEST_F(AdventureMode, RideStartsBehindTheInstructionsWithTimeStandingStill) {
    // Has to be in place before the scene starts, or the request made at the start would go
    // unrecorded.
    RecordingCaller* caller = addFacade();
    start("AdventureMode");
    EXPECT_TRUE(at("/Env").activeSelf());
    EXPECT_TRUE(at("/UI/Instructions").activeSelf());
    EXPECT_TRUE(ctrl().GamePaused);
    EXPECT_FALSE(controls().enabled());
    EXPECT_EQ(engine.clock().timeScale(), 0);  // the first frame's step already held it
    const std::vector<std::pair<Adspref, bool>> expected{{Adspref::GameEnd, false}};
    // Comparing the whole list also proves that the start asks exactly once.
    EXPECT_EQ(caller->calls, expected);
}

TEST_F(AdventureMode, TypesOneCharacterEverySixHundredthsOfRealTimeAtTimeScaleZero) {
    adventureShape.instructions = "0123456789";
    ASSERT_TRUE(engine.loadScene("AdventureMode"));
    engine.runFrame();
    // Read right after the frame that shows the first character, so character n, counted from 0,
    // is due at t0 + 0.06 n. At 0.53 s characters 0 to 8 are out, since the next one is due at
    // 0.54 s.
    const double t0 = engine.clock().realTime();
    const double scaled0 = engine.clock().time();
    EXPECT_EQ(typed(), "0");  // the first character at once
    runUntil(t0, 0.53);
    EXPECT_EQ(typed(), "012345678");
    EXPECT_EQ(countLines("Instruction Text"), 8);
    runUntil(t0, 0.55);
    EXPECT_EQ(typed(), "0123456789");
    // The log line of a character comes after its wait, not with the character: at 0.55 s ten
    // characters are shown but only nine waits are over. The tenth line follows at 0.60 s, which
    // the checks at 0.59 s and 0.61 s enclose.
    EXPECT_EQ(countLines("Instruction Text"), 9);
    runUntil(t0, 0.59);
    EXPECT_EQ(countLines("Instruction Text"), 9);
    runUntil(t0, 0.61);
    EXPECT_EQ(countLines("Instruction Text"), 10);
    EXPECT_EQ(engine.clock().timeScale(), 0);
    EXPECT_EQ(engine.clock().time(), scaled0);  // no scaled time passed while typing
    runUntil(t0, 1.0);
    // No line is added after the last character, so the routine has ended.
    EXPECT_EQ(countLines("Instruction Text"), 10);
    EXPECT_EQ(typed(), "0123456789");
}

TEST_F(AdventureMode, EmptyInstructionsLeaveTheLabelEmptyAndLogNothing) {
    adventureShape.instructions = "";
    start("AdventureMode");
    // Puts something in the label that the routine must clear. With a label that was empty
    // already, a routine that did nothing would pass too.
    label("/UI/Typed").text = "stale";
    ctrl().startRoutine(ctrl().TextTyper(""));
    engine.runFrames(10);
    EXPECT_EQ(typed(), "");
    EXPECT_EQ(countLines("Instruction Text"), 0);
}

TEST_F(AdventureMode, TypingCountsSixteenBitUnitsAndKeepsTheTextValid) {
    struct Case {
        const char* text;
        std::vector<std::string> shown;  // the label after each step
    };
    // One step is one sixteen-bit unit, not one byte or one character. The four-byte character in
    // the second text takes two units, so the label shows it whole on both steps and the full stop
    // comes on the third. In the last text the invalid byte appears as the replacement character.
    const Case cases[] = {
        {"h\xC3\xA9!", {"h", "h\xC3\xA9", "h\xC3\xA9!"}},
        {"\xF0\x9F\x9A\xB2.", {"\xF0\x9F\x9A\xB2", "\xF0\x9F\x9A\xB2", "\xF0\x9F\x9A\xB2."}},
        {"a\xFF", {"a", "a\xEF\xBF\xBD"}},
    };
    start("AdventureMode");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        lines.clear();
        // The scene's own typing, or that of the case before, would otherwise write to the same
        // label and add to the counted log lines.
        ctrl().stopAllRoutines();
        ctrl().startRoutine(ctrl().TextTyper(c.text));
        const double t0 = engine.clock().realTime();
        for (std::size_t step = 0; step < c.shown.size(); ++step) {
            // Looks 0.01 s after each step is due: at 0.01, 0.07 and 0.13 s for three steps.
            runUntil(t0, 0.06 * static_cast<double>(step) + 0.01);
            EXPECT_EQ(typed(), c.shown[step]) << step;
        }
        // One more wait is needed, because the last step's log line comes only when its wait is
        // over.
        runUntil(t0, 0.06 * static_cast<double>(c.shown.size()) + 0.01);
        EXPECT_EQ(countLines("Instruction Text"), static_cast<int>(c.shown.size()));
    }
}

TEST_F(AdventureMode, OkButtonStartsTheRideAndTypingGoesOnUnderTheHiddenPanel) {
    adventureShape.instructions = "abcdef";
    start("AdventureMode");
    ctrl().OKbutton();
    EXPECT_FALSE(at("/UI/Instructions").activeSelf());
    EXPECT_TRUE(controls().enabled());
    // The time scale follows in the controller's per-frame step, so a frame has to run before it
    // is checked.
    engine.runFrame();
    EXPECT_EQ(engine.clock().timeScale(), 1);
    engine.runFrames(60);
    EXPECT_EQ(typed(), "abcdef");
}

TEST_F(AdventureMode, ResumeDuringTheInstructionsRidesWithThePanelLeftOpen) {
    start("AdventureMode");
    ctrl().Resume();
    engine.runFrame();
    EXPECT_EQ(engine.clock().timeScale(), 1);
    // Resume closes only the pause panel; hiding the instructions is left to OKbutton.
    EXPECT_TRUE(at("/UI/Instructions").activeSelf());
    EXPECT_TRUE(controls().enabled());
}

TEST_F(AdventureMode, TimePickupCountsAndSavesFiftyCoinsSaturating) {
    prefs().setInt(keys::NumberOfCoins, 7);
    start("AdventureMode");
    ctrl().counter += 50;
    ctrl().updateCounter();
    EXPECT_EQ(label("/UI/Count").text, "50");
    EXPECT_EQ(coins(), 57);
    prefs().setInt(keys::NumberOfCoins, std::numeric_limits<int>::max() - 1);
    // The counter has not changed since the last call, yet fifty more are paid: the amount is
    // fixed per call, and the counter only feeds the label. Here the sum would pass the largest
    // int by 49, so the balance stops at that limit.
    ctrl().updateCounter();
    EXPECT_EQ(coins(), std::numeric_limits<int>::max());
}

// The typing routine keeps its own position: pick-ups while the text is still being typed count
// from the coin counter, and the text still comes out whole and in order.
TEST_F(AdventureMode, PickupsWhileTypingLeaveTheTextAndTheCounterToThemselves) {
    adventureShape.instructions = "abcdef";
    start("AdventureMode");
    ctrl().OKbutton();
    const double t0 = engine.clock().realTime();
    // Characters are due at 0, 0.06 and 0.12 s, so three are out and three still to come when the
    // pick-ups arrive.
    runUntil(t0, 0.13);
    ASSERT_EQ(typed(), "abc");
    for (int i = 0; i < 3; ++i) {
        ctrl().counter += 50;
        ctrl().updateCounter();
    }
    runUntil(t0, 0.5);
    EXPECT_EQ(typed(), "abcdef");
    // One line per character, so the pick-ups neither skipped a step nor repeated one.
    EXPECT_EQ(countLines("Instruction Text"), 6);
    EXPECT_EQ(ctrl().counter, 150);
    EXPECT_EQ(label("/UI/Count").text, "150");
    EXPECT_EQ(coins(), 150);
}

TEST_F(AdventureMode, SuccessShowsItsPanelAndPaysNothing) {
    RecordingCaller* caller = addFacade();
    start("AdventureMode");
    ctrl().OKbutton();
    ctrl().GameSuccess();
    EXPECT_TRUE(at("/UI/Succeeded").activeSelf());
    EXPECT_FALSE(at("/UI/Failed").activeSelf());
    EXPECT_TRUE(ctrl().GamePaused);
    EXPECT_FALSE(controls().enabled());
    // Checks for the key and not for a balance of 0, since even writing a zero would count as
    // paying here.
    EXPECT_FALSE(prefs().hasKey(keys::NumberOfCoins));
    ASSERT_EQ(caller->calls.size(), 2u);
    // The first call belongs to the start of the scene. A total of two shows that OKbutton asks
    // for nothing.
    EXPECT_EQ(caller->calls[1], std::make_pair(Adspref::GameEnd, false));
}

TEST_F(AdventureMode, PauseAsksWithGameEndAndResumeRidesOn) {
    RecordingCaller* caller = addFacade();
    start("AdventureMode");
    ctrl().OKbutton();
    ctrl().PauseGame();
    EXPECT_TRUE(at("/UI/Pause").activeSelf());
    EXPECT_FALSE(controls().enabled());
    engine.runFrame();
    EXPECT_EQ(engine.clock().timeScale(), 0);
    ctrl().Resume();
    engine.runFrame();
    EXPECT_EQ(engine.clock().timeScale(), 1);
    EXPECT_FALSE(at("/UI/Pause").activeSelf());
    ASSERT_EQ(caller->calls.size(), 2u);
    EXPECT_EQ(caller->calls[1], std::make_pair(Adspref::GameEnd, false));
}

TEST_F(AdventureMode, RunsWithoutAFacadeAndWithAnEmptySkyArray) {
    adventureShape.skies = {};
    start("AdventureMode");
    ctrl().PauseGame();
    // Called while the pause is still on: the success panel has to open all the same.
    ctrl().GameSuccess();
    EXPECT_TRUE(logged("adventure.abc has no sky materials; the sky stays as it is"));
    EXPECT_TRUE(at("/UI/Succeeded").activeSelf());
}

TEST_F(AdventureMode, SceneButtonsLoadTheirScenes) {
    start("AdventureMode");
    ctrl().restart();
    engine.runFrame();
    EXPECT_EQ(engine.activeSceneName(), "AdventureMode");
    // Goes through ctrl() again because the restart has loaded the scene anew in the frame before.
    ctrl().MainMenu();
    engine.runFrame();
    EXPECT_EQ(engine.activeSceneName(), "MainMenu Scene");
}

TEST_F(AdventureMode, ConfiguredFieldsAreRegisteredInDeclarationOrder) {
    start("AdventureMode");
    const char* fields[] = {
        "abc",   "touchCanvas", "Panels",     "counter", "count", "displaypanel", "InstructionText",
        "text1", "pauseScreen", "GamePaused", "env"};
    const auto& registered = ctrl().type()->fields;
    // Has to stop the test on a mismatch, because the loop below indexes the registered fields by
    // the expected count.
    ASSERT_EQ(registered.size(), std::size(fields));
    for (std::size_t i = 0; i < std::size(fields); ++i) EXPECT_EQ(registered[i].name, fields[i]);
    for (const char* op : {"OKbutton", "PauseGame", "Resume", "restart", "MainMenu"})
        EXPECT_TRUE(ctrl().hasOperation(op)) << op;
}

}  // namespace
}  // namespace ts::test
