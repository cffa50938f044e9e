// The panel and button reporter: the texts of the documented examples, "Canvas" panels, buttons
// without a reporting ancestor, custom names, nothing before the SDK starts, and a button whose
// object became active twice reporting each press twice.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/analytics/GAEvents.h"

namespace ts {
namespace {

// Loads a small menu through the scene catalogue and compares the design events that reach the
// SDK's outbox. Panels report when they open and close, buttons when they are pressed, and a
// button takes its panel part from the nearest reporter above it. open() has to come before at()
// and press(), which look objects up in the loaded scene. Most tests start the SDK before that,
// since the canvas reports as soon as the scene loads.
class GAEventsTest : public ::testing::Test {
  protected:
    GAEventsTest() {
        // The builder runs at each load, so opening the scene again creates new objects, and
        // references taken with at() before that no longer hold.
        engine.catalogue().add({"MainMenu Scene", 1, {}, [this](Engine& e) { return build(e); }});
    }

    /// The menu: a canvas panel holding an inactive settings panel with a back button and a
    /// play button, and a button at the root with no reporter above it.
    std::vector<std::unique_ptr<SceneObject>> build(Engine& e) {
        std::vector<std::unique_ptr<SceneObject>> roots;
        auto canvas = std::make_unique<SceneObject>(e, "MenuCanvas");
        canvas->add<GAEvents>();
        auto settingsPanel = std::make_unique<SceneObject>(e, "Settings");
        // The panel is inactive before it enters the scene, so loading reports the canvas alone,
        // and a test chooses when Settings opens.
        settingsPanel->setActive(false);
        settingsPanel->add<GAEvents>();
        auto back = std::make_unique<SceneObject>(e, "Back");
        back->add<Button>();
        back->add<GAEvents>();
        settingsPanel->adoptChild(std::move(back));
        canvas->adoptChild(std::move(settingsPanel));
        auto play = std::make_unique<SceneObject>(e, "Play");
        play->add<Button>();
        play->add<GAEvents>();
        canvas->adoptChild(std::move(play));
        roots.push_back(std::move(canvas));
        auto loose = std::make_unique<SceneObject>(e, "Loose");
        loose->add<Button>();
        loose->add<GAEvents>();
        roots.push_back(std::move(loose));
        return roots;
    }

    void open() { ASSERT_TRUE(engine.loadScene("MainMenu Scene")); }
    // The result is dereferenced unchecked, so the path must name an object of the loaded scene.
    SceneObject& at(std::string_view path) { return *engine.findPath(path); }
    void press(std::string_view path) { ASSERT_TRUE(at(path).get<Button>()->click()); }
    AnalyticsSdk& sdk() { return engine.state<AnalyticsSdk>(); }
    /// Design events recorded so far, oldest first; every one carries the value 0.
    std::vector<std::string> sent() {
        // The names are copied, so a list taken earlier stays unchanged when more events go out.
        std::vector<std::string> out;
        for (const auto& ev : sdk().outbox().events()) {
            EXPECT_EQ(ev.value, 0.0);
            out.push_back(ev.name);
        }
        return out;
    }

    Engine engine;
};

TEST_F(GAEventsTest, APanelAndItsButtonReportWithTheirNames) {
    sdk().initialize();
    open();
    // Activating the panel also activates the button beneath it, which starts to listen but sends
    // no opening event of its own.
    at("/MenuCanvas/Settings").setActive(true);
    press("/MenuCanvas/Settings/Back");
    at("/MenuCanvas/Settings").setActive(false);
    EXPECT_EQ(sent(), (std::vector<std::string>{
                          "UI: MainMenu Scene: Main Scene: Opens",
                          "UI: MainMenu Scene: Settings: Opens",
                          "UI: MainMenu Scene: Settings: Back_ButtonClick",
                          "UI: MainMenu Scene: Settings: close",
                      }));
    // EventString keeps the text without its suffix: scene, panel and "Back_" are joined first,
    // and the press appends "ButtonClick".
    EXPECT_EQ(at("/MenuCanvas/Settings/Back").get<GAEvents>()->EventString,
              "UI: MainMenu Scene: Settings: Back_");
}

TEST_F(GAEventsTest, CanvasPanelsAndButtonsWithoutAReporterAboveUseMainScene) {
    sdk().initialize();
    open();
    press("/MenuCanvas/Play");
    press("/Loose");
    EXPECT_EQ(sent(), (std::vector<std::string>{
                          "UI: MainMenu Scene: Main Scene: Opens",
                          "UI: MainMenu Scene: Main Scene: Play_ButtonClick",
                          "UI: MainMenu Scene: Main Scene: Loose_ButtonClick",
                      }));
    // Nothing above the canvas reports, so the search for a parent ends in null.
    EXPECT_EQ(at("/MenuCanvas").get<GAEvents>()->getParent(at("/MenuCanvas")), nullptr);
    // With no reporter above it, the button falls back to "Main Scene", just as a child of the
    // canvas does.
    EXPECT_EQ(at("/Loose").get<GAEvents>()->TempPanelname, "Main Scene");
}

TEST_F(GAEventsTest, AButtonActivatedTwiceReportsEachPressTwice) {
    sdk().initialize();
    open();
    at("/MenuCanvas/Settings").setActive(true);
    at("/MenuCanvas/Settings").setActive(false);
    // Each activation adds a listener and the deactivation does not take it away, so after two
    // activations one press runs two.
    at("/MenuCanvas/Settings").setActive(true);
    // The panel's own opens and closes are in the outbox too, so the press is measured by the
    // increase.
    const std::size_t before = sent().size();
    press("/MenuCanvas/Settings/Back");
    const auto all = sent();
    EXPECT_EQ(all.size(), before + 2);
    EXPECT_EQ(all[all.size() - 1], "UI: MainMenu Scene: Settings: Back_ButtonClick");
    EXPECT_EQ(all[all.size() - 2], "UI: MainMenu Scene: Settings: Back_ButtonClick");
}

// The button goes with its panel, so its own last hook is still a button's: it sends nothing.
TEST_F(GAEventsTest, AnUnloadClosesTheActivePanelsAndNoButton) {
    sdk().initialize();
    open();
    at("/MenuCanvas/Settings").setActive(true);
    // Two events so far: the canvas and Settings have opened.
    const std::size_t before = sent().size();
    open();  // the scene again: the old one goes first
    const auto all = sent();
    // The range below reads two events past the old count, so they must exist before the iterators
    // are formed.
    ASSERT_GE(all.size(), before + 2);
    // The parent's close comes before the child's. With 2 events before, positions 2 and 3 hold
    // the closes and position 4 the new canvas, 5 in all; the new Settings is inactive and silent.
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before),
                                       all.begin() + static_cast<std::ptrdiff_t>(before) + 2),
              (std::vector<std::string>{"UI: MainMenu Scene: Main Scene: close",
                                        "UI: MainMenu Scene: Settings: close"}));
    EXPECT_EQ(all.size(), before + 3);  // and the new scene's canvas opens
}

TEST_F(GAEventsTest, BeforeTheSdkStartsNothingIsSentButButtonsStillListen) {
    open();
    at("/MenuCanvas/Settings").setActive(true);
    // The listener is in place from the activation, but without a running SDK the press leaves
    // nothing in the outbox.
    press("/MenuCanvas/Settings/Back");
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(at("/MenuCanvas/Settings").get<GAEvents>()->TempPanelname, "");
    // The panel never composed a text, so the button takes its (empty) configured name.
    sdk().initialize();
    // The listener from before the start is still attached, and the text is composed at the press,
    // so no new activation is needed.
    press("/MenuCanvas/Settings/Back");
    EXPECT_EQ(sent(), std::vector<std::string>{"UI: MainMenu Scene: : Back_ButtonClick"});
}

TEST_F(GAEventsTest, CustomNamesReplaceEachPart) {
    sdk().initialize();
    open();
    GAEvents& back = *at("/MenuCanvas/Settings/Back").get<GAEvents>();
    GAEvents& settings = *at("/MenuCanvas/Settings").get<GAEvents>();
    // Settings has not been opened, so its name is set by hand; the button reads this field and
    // not the object's name.
    settings.TempPanelname = "Options";
    // Each flag replaces its own part and leaves the others: with only the panel flag set,
    // "Options" becomes "Audio" while the scene and "Back_" stay.
    const struct {
        bool scene, panel, button;
        const char* text;
    } cases[] = {
        {false, false, false, "UI: MainMenu Scene: Options: Back_"},
        {true, false, false, "UI: Shop: Options: Back_"},
        {false, true, false, "UI: MainMenu Scene: Audio: Back_"},
        {false, false, true, "UI: MainMenu Scene: Options: Return_"},
        {true, true, true, "UI: Shop: Audio: Return_"},
    };
    for (const auto& c : cases) {
        // All three flags are assigned in each round, so nothing carries over from the row before.
        back.customSceen = c.scene;
        back.customPanel = c.panel;
        back.customButton = c.button;
        back.CustomSceenName = "Shop";
        back.customPanelName = "Audio";
        back.customButtonName = "Return";
        EXPECT_EQ(back.GetEventString(), c.text);
        // Composing the text also stores the panel name in the button: its custom one, or else the
        // one taken from the panel above.
        EXPECT_EQ(back.TempPanelname, c.panel ? "Audio" : "Options");
    }
    // The custom name wins over the "Options" already stored. A panel's text ends in ": ", ready
    // for its open or close suffix.
    settings.customPanel = true;
    settings.customPanelName = "Sound";
    EXPECT_EQ(settings.GetEventString(), "UI: MainMenu Scene: Sound: ");
    // A panel whose name contains "Canvas" anywhere, case-sensitively, is the main scene.
    for (const char* name : {"Canvas", "TopCanvasRight", "canvas"}) {
        SceneObject& o = engine.createObject(name);
        EXPECT_EQ(o.add<GAEvents>().GetEventString(),
                  std::string("UI: MainMenu Scene: ") +
                      (std::string(name) == "canvas" ? "canvas" : "Main Scene") + ": ");
    }
}

TEST_F(GAEventsTest, TheSuffixesAreConfigurable) {
    sdk().initialize();
    open();
    GAEvents& settings = *at("/MenuCanvas/Settings").get<GAEvents>();
    // The suffixes are set while the panel is still inactive, before its first report.
    settings.OpenString = "Shown";
    settings.closeString = "Hidden";
    GAEvents& back = *at("/MenuCanvas/Settings/Back").get<GAEvents>();
    back.clickString = "Tap";
    at("/MenuCanvas/Settings").setActive(true);
    press("/MenuCanvas/Settings/Back");
    at("/MenuCanvas/Settings").setActive(false);
    const auto all = sent();
    // The canvas has already reported its opening, so only the last three events are compared.
    EXPECT_EQ(std::vector<std::string>(all.end() - 3, all.end()),
              (std::vector<std::string>{"UI: MainMenu Scene: Settings: Shown",
                                        "UI: MainMenu Scene: Settings: Back_Tap",
                                        "UI: MainMenu Scene: Settings: Hidden"}));
}

}  // namespace
}  // namespace ts
