/*
 * Plays short scenario scripts against a toy game of two working scenes and checks the exit code,
 * the printed text and the state left in the engine. The fixture hands the runner a launch
 * callback that builds the toy engine; play() parses a script, runs it and returns what was
 * printed. RunnerProbe components record what the commands do to them, and scripts read that back
 * through registered fields. The engine lives on between two plays of one runner, so a second
 * script continues where the first ended; makeRunner() gives a fresh runner, though stored
 * preferences stay in the test's folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "app/ScenarioRunner.h"
#include "app/SceneLoading.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/ControlHub.h"
#include "engine/net/Ping.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/App.h"
#include "engine/services/Input.h"
#include "engine/services/LocalTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toasts.h"

namespace ts {
namespace {

// An entry type for the probe's array of records. The order in describe() is the order in which an
// error message lists the members: hp, name.
struct ProbeRider {
    int hp = 0;
    std::string name;
    static void describe(RecordBuilder<ProbeRider>& b) {
        b.field("hp", &ProbeRider::hp).field("name", &ProbeRider::name);
    }
};

// The enumerators are matched to their script names by position, so a new one needs its name at
// the same place in EnumNames below.
enum class ProbeMode { Calm, Wild };

}  // namespace

// The unnamed namespace is closed around this specialization, because C++ does not allow one
// inside a namespace that does not enclose the template. It has to stand before the registration
// that makes use of the enum's names.
template <>
struct EnumNames<ProbeMode> {
    static constexpr std::array<std::string_view, 2> names{"calm", "wild"};
};

namespace {

// Everything a script can poke at: fields of each kind, operations of each argument kind, and
// counters of the hooks the runner drives.
class RunnerProbe : public Component {
  public:
    int count = 0;
    float speed = 1.5f;
    bool flag = false;
    std::string title = "hi";
    ProbeMode mode = ProbeMode::Calm;
    std::vector<int> numbers{1, 2, 3};
    std::vector<ProbeRider> riders{{10, "ann"}, {20, "bob"}};
    Vec3 spot;
    Ref<SceneObject> panel;
    Ref<Label> score;
    // The -1 stands until a ping is done, so a script can tell an unanswered ping from one that
    // took 0 ms.
    int frames = 0, escapes = 0, touches = 0, enters = 0, pingMs = -1;
    std::string touchedBy;
    // Bump copies the first flag into the second, which shows a script whether the component had
    // been started when the operation ran.
    bool started = false, bumpedAfterStart = false;

    void Bump() {
        ++count;
        bumpedAfterStart = started;
    }
    void Add(int n) { count += n; }
    void SetSpeed(float s) { speed = s; }
    void SetFlag(bool b) { flag = b; }
    // Goes out as an ordinary information line, so it gives the log expectations known text and
    // does not trip the fail-on-error option.
    void Say(std::string line) { engine().log().info(line); }
    // The false asks for a short toast, which the print command shows as "(short)".
    void Toast(std::string text) { engine().state<Toasts>().show(text, false); }
    void GoTo(std::string scene) {
        engine().loadScene(scene);
        count = 99;  // still this scene's component until the frame ends
    }
    void Pause() { engine().clock().setTimeScale(0); }
    // Carries the whole object over to the next scene, where it is counted before that scene's own
    // objects.
    void Keep() { engine().keepAcrossLoads(object()); }
    // The request is shared with the ping service and kept here, so that onFrame can ask it later
    // whether it is done.
    void StartPing() { ping_ = engine().state<Ping>().start("127.0.0.1"); }
    // Works on /Box alone, which is the one object in the toy scenes that has both this component
    // and a collider.
    void DisableCollider() { object().get<BoxCollider>()->setEnabled(false); }
    void Throw() { throw std::runtime_error("probe exploded"); }

  protected:
    // This line is the marker that log and relaunch tests look for. Launching Main writes it for
    // Probe and Box but not for Panel, which is inactive, so the log starts with two lines.
    void onCreate() override { engine().log().info("probe created " + object().name()); }
    void onStart() override { started = true; }
    // Counts frames and not time, so it goes on at time scale 0. The ping is polled here, which
    // means its result is seen in a frame after the request is done.
    void onFrame() override {
        ++frames;
        if (engine().input().wentDown(Key::Escape)) ++escapes;
        if (ping_ && ping_->isDone()) pingMs = ping_->time();
    }
    void onTouch(const Contact& c) override {
        ++touches;
        touchedBy = c.other->tag();
    }
    void onEnter(const Contact&) override { ++enters; }

  private:
    std::shared_ptr<PingRequest> ping_;
};

// Registered during static initialization, before any test runs. Scripts reach a field or an
// operation by the name given here, so a new member needs its line in this list. The order matters
// too: an error message is expected to list the operations beginning with Bump, Add.
const Registration<RunnerProbe> runnerProbeRegistration{
    "RunnerProbe", [](TypeBuilder<RunnerProbe>& t) {
        t.field("count", &RunnerProbe::count)
            .field("speed", &RunnerProbe::speed)
            .field("flag", &RunnerProbe::flag)
            .field("title", &RunnerProbe::title)
            .field("mode", &RunnerProbe::mode)
            .field("numbers", &RunnerProbe::numbers)
            .field("riders", &RunnerProbe::riders)
            .field("spot", &RunnerProbe::spot)
            .field("panel", &RunnerProbe::panel)
            .field("score", &RunnerProbe::score)
            .field("frames", &RunnerProbe::frames)
            .field("escapes", &RunnerProbe::escapes)
            .field("touches", &RunnerProbe::touches)
            .field("enters", &RunnerProbe::enters)
            .field("touchedBy", &RunnerProbe::touchedBy)
            .field("started", &RunnerProbe::started)
            .field("bumpedAfterStart", &RunnerProbe::bumpedAfterStart)
            .field("pingMs", &RunnerProbe::pingMs)
            .op("Bump", &RunnerProbe::Bump)
            .op("Add", &RunnerProbe::Add)
            .op("SetSpeed", &RunnerProbe::SetSpeed)
            .op("SetFlag", &RunnerProbe::SetFlag)
            .op("Say", &RunnerProbe::Say)
            .op("Toast", &RunnerProbe::Toast)
            .op("GoTo", &RunnerProbe::GoTo)
            .op("Pause", &RunnerProbe::Pause)
            .op("Keep", &RunnerProbe::Keep)
            .op("StartPing", &RunnerProbe::StartPing)
            .op("DisableCollider", &RunnerProbe::DisableCollider)
            .op("Throw", &RunnerProbe::Throw);
    }};

using Objects = std::vector<std::unique_ptr<SceneObject>>;

// The parent takes ownership; the returned reference lasts as long as the parent keeps the child.
SceneObject& child(SceneObject& parent, std::string name) {
    return parent.adoptChild(std::make_unique<SceneObject>(parent.engine(), std::move(name)));
}

// Main (0):  /Probe tag Player [RunnerProbe]          RunnerProbe#0
//            /Canvas
//              Panel (inactive) [RunnerProbe]         RunnerProbe#1
//                Inner
//              Score [Label "12"]
//              Play [Button -> RunnerProbe#0.Bump]
//              Locked [Button, not interactable]
//              "Level 1.5" [Label "dots"]
//            /Box [BoxCollider, RunnerProbe]           RunnerProbe#2
//            /gameScenario [ControlHub]
Objects buildMain(Engine& e) {
    // The order of these roots decides the numbers scripts use. Components are counted from 0
    // through the tree in order: Probe is #0, Panel under Canvas is #1 and Box is #2. Inserting
    // another probe earlier would shift the numbers in the tests below.
    Objects roots;
    roots.push_back(std::make_unique<SceneObject>(e, "Probe"));
    // Stays valid while the vector grows, because the objects themselves live on the heap and the
    // vector moves their pointers.
    SceneObject& probeObject = *roots.back();
    probeObject.setTag("Player");
    auto& probe = probeObject.add<RunnerProbe>();

    roots.push_back(std::make_unique<SceneObject>(e, "Canvas"));
    SceneObject& canvas = *roots.back();
    SceneObject& panel = child(canvas, "Panel");
    // Switched off before the probe is added, so this probe counts as a component of the scene but
    // does not get its creation hook run.
    panel.setActive(false);
    panel.add<RunnerProbe>();
    child(panel, "Inner");
    auto& score = child(canvas, "Score").add<Label>();
    score.text = "12";
    auto& play = child(canvas, "Play").add<Button>();
    // Binds the click to the operation looked up in the type registry, so it goes through the same
    // entry that a call command names. The lookup depends on the registration above.
    play.onClick.addBinding({Ref<Component>(&probe),
                             TypeRegistry::global().find("RunnerProbe")->operation("Bump"),
                             {}});
    // A button that exists but refuses clicks, for the case where a click is noted and not taken.
    child(canvas, "Locked").add<Button>().interactable = false;
    // The dot in the object's name tests that a target is split at the right dots.
    child(canvas, "Level 1.5").add<Label>().text = "dots";
    // Set once both objects exist; the targets of the reference tests are reached through these
    // two.
    probe.panel = Ref<SceneObject>(&panel);
    probe.score = Ref<Label>(&score);

    roots.push_back(std::make_unique<SceneObject>(e, "Box"));
    roots.back()->add<BoxCollider>();
    roots.back()->add<RunnerProbe>();
    roots.push_back(std::make_unique<SceneObject>(e, "gameScenario"));
    roots.back()->add<ControlHub>();
    return roots;
}

// Has no ControlHub, unlike Main, which lets a test see the input command fail. Its single probe
// is #0 unless a kept object comes before it.
Objects buildOther(Engine& e) {
    Objects roots;
    roots.push_back(std::make_unique<SceneObject>(e, "Other"));
    roots.back()->add<RunnerProbe>();
    return roots;
}

// The texts are copies, so a result stays as it was when the streams are cleared for the next
// script.
struct Played {
    ExitCode code;
    std::string out, err;
};

class ScenarioRunnerTest : public testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("trailspin-runner-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left, since old preferences
        // would change what the scripts read.
        std::filesystem::remove_all(dir);
        makeRunner();
    }
    void TearDown() override {
        // The runner owns the engine, which has the preference file open, so it goes before the
        // folder is removed.
        runner.reset();
        std::filesystem::remove_all(dir);
    }

    // Drops the old runner first, which closes its engine and the preference file, and then resets
    // what the launch callback reads and counts. Settings made on a runner, such as fail-on-error,
    // added commands or the content switch, are lost with it and must be made again after this
    // call.
    void makeRunner() {
        runner.reset();
        launches = 0;
        launchError = nullptr;
        out.str("");
        err.str("");
        runner = std::make_unique<ScenarioRunner>(
            [this](const std::function<void(Engine&)>& prepare) {
                // Stands for a store that cannot be opened. It is read at each launch, so a test
                // may set it before the first one or in the middle of a run.
                if (launchError) throw PreferenceStoreError(launchError);
                Engine::Options o;
                o.prefs = PreferenceStore::openFile(dir / "prefs.sqlite");
                auto e = std::make_unique<Engine>(std::move(o));
                // An entry gives the scene's name, its build index, its aliases and the function
                // that builds its objects; the load command accepts any of the first three.
                e->catalogue().add({"Main", 0, {}, buildMain});
                e->catalogue().add({"Other", 1, {"Second"}, buildOther});
                // Throws while it is being built, so it can be listed and found but not loaded.
                e->catalogue().add({"Broken", 2, {}, [](Engine&) -> Objects {
                                        throw SceneLoadError(
                                            "Broken.json: /objects/0: broken on purpose");
                                    }});
                // Runs before the scene is loaded, so the first objects already see the services
                // as the runner has prepared them.
                prepare(*e);
                loadSceneAtOnce(*e, "0");
                // Counted last, so a launch that throws is not counted.
                ++launches;
                return e;
            },
            out, err);
    }

    // Clears the texts of the previous script but keeps the runner, and with it a game that is
    // already running. Line numbers in messages start again at 1 for each script.
    Played play(std::string_view script, const std::filesystem::path& scriptDir = {}) {
        out.str("");
        err.str("");
        const ExitCode code = runner->run(ScenarioScript::parse(script), scriptDir);
        return {code, out.str(), err.str()};
    }

    // Plays `script` and insists that it ends Done.
    void pass(std::string_view script) {
        Played p = play(script);
        EXPECT_EQ(p.code, ExitCode::Done) << script << "\n" << p.out << p.err;
    }

    // Usable after a script has launched the game; tests that need it play something first.
    Engine& engine() { return runner->engine(); }
    // Finds the probe through the same target syntax as the scripts, so a check in C++ and one in
    // a script mean the same component. The cast is to a reference and throws if the target is
    // something else.
    RunnerProbe& probe(std::size_t k = 0) {
        return dynamic_cast<RunnerProbe&>(
            ScenarioTarget::resolve(engine(), "RunnerProbe#" + std::to_string(k)).component());
    }

    std::filesystem::path dir;
    std::ostringstream out, err;
    int launches = 0;
    const char* launchError = nullptr;
    // Declared last so that it is destroyed first: it writes to the two streams and its launch
    // callback uses the members above.
    std::unique_ptr<ScenarioRunner> runner;
};

bool contains(const std::string& haystack, std::string_view needle) {
    return haystack.find(needle) != std::string::npos;
}

// ---------------------------------------------------------------- targets

TEST_F(ScenarioRunnerTest, TargetsNameComponentsFieldsEntriesMembersAndReferences) {
    // These hold on the freshly loaded scene, so a line that fails points at how its target was
    // read. Label#0 is Score and Label#1 is "Level 1.5", in tree order. In "/Canvas/Level
    // 1.5.Label.text" the first dot belongs to the object's name and the later two lead to the
    // component and its field. ControlHub needs no number because the scene has one.
    const char* holds[] = {
        "expect RunnerProbe#0.count == 0",
        "expect RunnerProbe#2.speed == 1.5",
        "expect RunnerProbe#0.numbers[2] == 3",
        "expect RunnerProbe#0.riders[1].name == \"bob\"",
        "expect RunnerProbe#0.riders[0].hp == 10",
        "expect RunnerProbe#0.mode == calm",
        "expect RunnerProbe#0.score == \"12\"",       // a label reference: its text
        "expect RunnerProbe#0.score.text == \"12\"",  // ... or the field of its object
        "expect hidden RunnerProbe#0.panel",          // an object reference: the object
        "expect RunnerProbe#0.panel.RunnerProbe.count == 0",
        "expect Label#0 == \"12\"",
        "expect Label#1.text == \"dots\"",
        "expect /Canvas/Score == \"12\"",
        "expect /Canvas/Score.text == \"12\"",
        "expect /Canvas/Score.Label.text == \"12\"",
        "expect /Probe.RunnerProbe.title == \"hi\"",
        "expect \"/Canvas/Level 1.5\" == \"dots\"",  // dots inside an object name
        "expect \"/Canvas/Level 1.5.Label.text\" == \"dots\"",
        "expect ControlHub.vertical == 0",
        "expect inactive RunnerProbe#1",  // inactive objects count
        "expect active /Canvas/Panel/Inner",
    };
    for (const char* line : holds) {
        makeRunner();
        pass(line);
    }
}

// These targets are well formed and name known types, so the trouble shows when they are looked up
// in the running scene. That makes them Failed, with the reason on the ordinary output, and not
// Error.
TEST_F(ScenarioRunnerTest, TargetsThatNameNothingFailWithTheReason) {
    struct Case {
        const char* line;
        const char* says;
    };
    // Three probes make the name without a number ambiguous, so the message lists where they are.
    // Counting starts at 0, hence RunnerProbe#3 and numbers[3] are each one past the last of
    // three.
    const Case cases[] = {
        {"expect RunnerProbe.count == 0",
         "3 RunnerProbe components in the scene (/Probe, /Canvas/Panel, /Box)"},
        {"expect RunnerProbe#3.count == 0", "the scene has 3 RunnerProbe components"},
        {"expect Button#0.nothing == 0",
         "Button has no field \"nothing\" (fields: onClick, interactable)"},
        {"expect RunnerProbe#0.numbers[3] == 0", "has 3 entries"},
        {"expect RunnerProbe#0.riders[0].age == 0", "has no member \"age\" (members: hp, name)"},
        {"expect RunnerProbe#0.count[0] == 0", "is not an array"},
        {"expect /Canvas/Nope == 0", "no object at \"/Canvas/Nope\""},
        {"expect /Canvas.speed == 0", "has no component or field \"speed\""},
        {"expect RunnerProbe#0 == 0", "is a component without a value of its own"},
        {"expect /Box == 0", "is an object without a value of its own"},
    };
    for (const auto& c : cases) {
        makeRunner();
        Played p = play(c.line);
        EXPECT_EQ(p.code, ExitCode::Failed) << c.line;
        EXPECT_TRUE(contains(p.out, "FAILED line 1: " + std::string(c.line) + ": expected "))
            << p.out;
        EXPECT_TRUE(contains(p.out, c.says)) << c.line << "\n" << p.out;
    }
}

// Unlike a missing object, bad syntax or an unregistered type can be told without a scene. It is
// therefore an Error found in the check before the launch, and the launch count stays 0.
TEST_F(ScenarioRunnerTest, MalformedTargetsAndUnknownTypesAreScriptErrors) {
    for (const char* line :
         {"expect NoSuchType.count == 1", "expect RunnerProbe#x.count == 1",
          "expect RunnerProbe#0..count == 1", "expect RunnerProbe#0.numbers[a] == 1",
          "expect RunnerProbe#0.numbers[1 == 1", "click /"}) {
        makeRunner();
        Played p = play(line);
        EXPECT_EQ(p.code, ExitCode::Error) << line << p.err;
        EXPECT_TRUE(contains(p.err, "ERROR line 1: ")) << p.err;
        EXPECT_EQ(launches, 0) << "the game was launched for a malformed script: " << line;
    }
}

TEST_F(ScenarioRunnerTest, KeptObjectsComeFirstInSceneOrder) {
    // Keep holds on to /Probe while Panel and Box go away with Main. Two probes remain: the kept
    // one is #0 and has been started, the one of /Other is #1 and has not, because the load
    // command runs no frame after the new scene is in.
    pass(
        "call RunnerProbe#0.Keep\n"
        "load Other\n"
        "expect scene == \"Other\"\n"
        "expect RunnerProbe#0.started == true\n"  // the kept /Probe
        "expect /Probe.RunnerProbe.started == true\n"
        "expect RunnerProbe#1.started == false\n"  // /Other, not started yet
        "expect /Other.RunnerProbe.frames == 0\n");
}

// ---------------------------------------------------------------- failure messages and exit codes

TEST_F(ScenarioRunnerTest, AFailedExpectationEndsTheRunWithItsLineAndWhatWasFound) {
    Played p = play(
        "# counts\n"
        "expect RunnerProbe#0.count == 0\n"
        "\n"
        "expect RunnerProbe#0.count >= 3   # not yet\n"
        "call RunnerProbe#0.Bump\n");
    EXPECT_EQ(p.code, ExitCode::Failed);
    EXPECT_EQ(p.out,
              "FAILED line 4: expect RunnerProbe#0.count >= 3: expected RunnerProbe#0.count >= 3, "
              "found 0\n");
    EXPECT_EQ(probe().count, 0) << "commands after the failure must not run";
}

TEST_F(ScenarioRunnerTest, TheWholeScriptIsCheckedBeforeAnythingRuns) {
    struct Case {
        const char* script;
        int line;
        const char* says;
    };
    // The cases with two lines begin with a command that is correct by itself. The launch count of
    // 0 shows that it did not run either, so a mistake near the end of a script costs no playing
    // time. The quoted "frames" is refused because a quoted word is text and not a command name.
    const Case cases[] = {
        {"pref set int Coins 5\nbogus 1", 2, "unknown command \"bogus\""},
        {"frames 1\nframes", 2, "expected: frames N"},
        {"frames 1 2", 1, "expected: frames N"},
        {"frames -1", 1, "N must be a whole number from 0"},
        {"seconds soon", 1, "S must be a number"},
        {"key nokey", 1, "no key named \"nokey\""},
        {"input sideways 1", 1, "the input must be vertical|horizontal"},
        {"pref set int Coins 1.5", 1, "VALUE must be a whole number"},
        {"pref set bool Coins 1", 1, "the type must be int|float|string"},
        {"expect pref Coins == true", 1, "a preference holds an int, a float or a string"},
        {"expect scene < \"A\"", 1, "scenes compare with == or != only"},
        {"expect RunnerProbe#0.count ~ 1", 1, "expected a comparison"},
        {"touch /Box with Player", 1, "expected TARGET by TAG|TARGET"},
        {"call RunnerProbe#0", 1, "expected TARGET.operation"},
        {"network wifi", 1, "network must be none|carrier|local|system"},
        {"ping soon", 1, "ping must be never|fail|real"},
        {"platform phone", 1, "platform must be desktop|android|iphone"},
        {"frames 1\ncontent fixtures", 2, "must come before every other command"},
        {"\"frames\" 1", 1, "unknown command"},
    };
    for (const auto& c : cases) {
        makeRunner();
        Played p = play(c.script);
        EXPECT_EQ(p.code, ExitCode::Error) << c.script;
        EXPECT_TRUE(contains(p.err, "ERROR line " + std::to_string(c.line) + ": ")) << p.err;
        EXPECT_TRUE(contains(p.err, c.says)) << c.script << "\n" << p.err;
        EXPECT_EQ(launches, 0) << c.script;
    }
}

// Without a command there is still a launch, so an empty script checks that the game starts.
TEST_F(ScenarioRunnerTest, AnEmptyScriptLaunchesTheGameAndPasses) {
    EXPECT_EQ(play("# nothing to do\n").code, ExitCode::Done);
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(engine().activeSceneName(), "Main");
}

TEST_F(ScenarioRunnerTest, AnExceptionFromTheGameFailsTheStep) {
    // An exception thrown inside the operation is caught by the runner and reported with the
    // command that was running; the rest of the script is dropped.
    Played p = play("call RunnerProbe#0.Throw\nframes 1");
    EXPECT_EQ(p.code, ExitCode::Failed);
    EXPECT_TRUE(contains(
        p.out, "FAILED line 1: call RunnerProbe#0.Throw: unexpected error: probe exploded"))
        << p.out;
}

TEST_F(ScenarioRunnerTest, WithFailOnErrorAnEngineErrorFailsTheCommandDuringWhichItCame) {
    // An unknown scene is an engine error; the game's own lines never fail a script.
    const char* script =
        "call RunnerProbe#0.Say \"an ordinary line\"\n"
        "frames 1\n"
        "call RunnerProbe#0.GoTo Nowhere\n"
        "frames 1\n";
    EXPECT_EQ(play(script).code, ExitCode::Done) << "without the option it is only a log line";
    makeRunner();
    runner->setFailOnError(true);
    Played p = play(script);
    EXPECT_EQ(p.code, ExitCode::Failed);
    EXPECT_TRUE(contains(p.out,
                         "FAILED line 3: call RunnerProbe#0.GoTo Nowhere: the engine "
                         "reported an error: Scene 'Nowhere' couldn't be loaded"))
        << p.out;
}

TEST_F(ScenarioRunnerTest, WithFailOnErrorAnErrorWhileTheLogIsOffStillFails) {
    runner->setFailOnError(true);
    // Launches the game first, as the log can be switched off only on a running engine. The option
    // and the engine both carry over to the second script, where the error leaves no log line but
    // still has to fail it.
    pass("frames 1");
    engine().log().setEnabled(false);
    Played p = play("call RunnerProbe#0.GoTo Nowhere\n");
    EXPECT_EQ(p.code, ExitCode::Failed);
    EXPECT_TRUE(contains(p.out, "while its log was switched off")) << p.out;
}

// ---------------------------------------------------------------- frames and time

TEST_F(ScenarioRunnerTest, FramesAndSecondsRunTheClock) {
    // The count adds up as 3 frames, then 0.5 s at 60 frames a second for 30 more (33), one for
    // the call that pauses (34) and 60 for the second of real time (94). The final "frames 0" adds
    // none, so the real time is 94/60 s.
    pass(
        "frames 3\n"
        "expect RunnerProbe#0.frames == 3\n"
        "seconds 0.5\n"
        "expect RunnerProbe#0.frames == 33\n"
        "call RunnerProbe#0.Pause\n"  // one more frame
        "expect timescale == 0\n"
        "seconds 1\n"  // real time goes on at time scale 0
        "expect RunnerProbe#0.frames == 94\n"
        "frames 0\n");
    EXPECT_NEAR(engine().clock().realTime(), 94.0 / 60.0, 1e-9);
}

// ---------------------------------------------------------------- call, set, click, key, input

TEST_F(ScenarioRunnerTest, CallRunsOperationsWithEachKindOfArgumentInsideAFrame) {
    // A call spends a frame, and objects that are new in it are started before the operation runs,
    // which is why even the first Bump sees the started flag. The count is 1 from Bump and 5 from
    // Add; the -2 goes to the probe on /Box, whose own count starts at 0.
    pass(
        "call RunnerProbe#0.Bump\n"
        "expect RunnerProbe#0.bumpedAfterStart == true\n"  // the new scene started first
        "call RunnerProbe#0.Add 5\n"
        "call RunnerProbe#0.SetSpeed 2.25\n"
        "call RunnerProbe#0.SetFlag true\n"
        "call RunnerProbe#0.Say \"hello there\"\n"
        "call /Box.Add -2\n"  // an object: every component with the operation
        "expect RunnerProbe#0.count == 6\n"
        "expect RunnerProbe#0.speed == 2.25\n"
        "expect RunnerProbe#0.flag == true\n"
        "expect log \"hello there\"\n"
        "expect RunnerProbe#2.count == -2\n");
}

TEST_F(ScenarioRunnerTest, ASceneLoadFromAnOperationWaitsForTheEndOfTheFrame) {
    // GoTo writes to its component after asking for the load; under the sanitizers a load that
    // happened at once would show as a use after free.
    pass(
        "call RunnerProbe#0.GoTo Second\n"
        "expect scene == \"Other\"\n"
        "expect scene == 1\n");
}

TEST_F(ScenarioRunnerTest, CallFailures) {
    struct Case {
        const char* line;
        const char* says;
    };
    // Whether an operation exists and what argument it takes is settled on the component found in
    // the scene, so these are failures of the step and not script errors. 1e300 is a proper number
    // but lies beyond the largest float, about 3.4e38, and is refused instead of becoming
    // infinity.
    const Case cases[] = {
        {"call RunnerProbe#0.Fly", "RunnerProbe has no operation \"Fly\" (operations: Bump, Add,"},
        {"call RunnerProbe#0.Add", "takes an argument (int)"},
        {"call RunnerProbe#0.Add many", "takes an int, not \"many\""},
        {"call RunnerProbe#0.Add 1.5", "takes an int"},
        {"call RunnerProbe#0.SetSpeed 1e300", "takes a float, not \"1e300\""},
        {"call RunnerProbe#0.SetFlag yes", "takes a bool, not \"yes\""},
        {"call RunnerProbe#0.Bump 1", "takes no argument"},
        {"call /Canvas.Bump", "no component of /Canvas has an operation \"Bump\""},
        {"call RunnerProbe#0.count.Bump", "is a field value"},
    };
    for (const auto& c : cases) {
        makeRunner();
        Played p = play(c.line);
        EXPECT_EQ(p.code, ExitCode::Failed) << c.line;
        EXPECT_TRUE(contains(p.out, c.says)) << c.line << "\n" << p.out;
    }
}

TEST_F(ScenarioRunnerTest, SetWritesFieldsEntriesMembersAndReferences) {
    // The entries next to a changed one are read too: numbers[2] stays 3 and riders[1].name stays
    // bob, so writing one element must not rebuild the rest with defaults. The panel reference is
    // first pointed at Score and then Score's text is changed, so comparing the reference with
    // "13" reads the text through it.
    pass(
        "set RunnerProbe#0.count 7\n"
        "set RunnerProbe#0.speed 3\n"
        "set RunnerProbe#0.flag true\n"
        "set RunnerProbe#0.title \"two words\"\n"
        "set RunnerProbe#0.mode wild\n"
        "set RunnerProbe#0.numbers[1] 20\n"
        "set RunnerProbe#0.riders[1].hp 25\n"
        "set RunnerProbe#0.panel /Canvas/Score\n"
        "set /Canvas/Score \"13\"\n"  // a label's text
        "set RunnerProbe#0.spot [0.1,2,-3]\n"
        "expect RunnerProbe#0.count == 7\n"
        "expect RunnerProbe#0.speed == 3.0\n"
        "expect RunnerProbe#0.flag == true\n"
        "expect RunnerProbe#0.title == \"two words\"\n"
        "expect RunnerProbe#0.mode == \"wild\"\n"
        "expect RunnerProbe#0.numbers[1] == 20\n"
        "expect RunnerProbe#0.numbers[2] == 3\n"
        "expect RunnerProbe#0.riders[1].hp == 25\n"
        "expect RunnerProbe#0.riders[1].name == \"bob\"\n"
        "expect RunnerProbe#0.panel == \"13\"\n"
        "expect RunnerProbe#0.spot == [0.1,2,-3]\n"
        "set RunnerProbe#0.panel null\n"
        "expect RunnerProbe#0.panel == null\n");
    EXPECT_FALSE(probe().panel);
}

TEST_F(ScenarioRunnerTest, SetRefusesValuesThatDoNotFitAndChangesNothing) {
    struct Case {
        const char* line;
        const char* says;
    };
    // Quotes decide the kind of a value: "1" is text and does not fit an int, while 5 is a number
    // and does not fit a label. A bare word such as angry counts as text, which is why the message
    // shows it in quotes.
    const Case cases[] = {
        {"set RunnerProbe#0.count 1.5", "cannot be set to 1.5: expected int"},
        {"set RunnerProbe#0.count \"1\"", "cannot be set to \"1\""},
        {"set RunnerProbe#0.mode angry", "cannot be set to \"angry\""},
        {"set RunnerProbe#0.riders[0].hp x", "cannot be set to \"x\""},
        {"set RunnerProbe#0.panel /Nowhere", "no object at \"/Nowhere\""},
        {"set RunnerProbe#0 1", "is a component; name the field to set"},
        {"set /Canvas/Score 5", "a label's text is set from \"text\""},
    };
    for (const auto& c : cases) {
        makeRunner();
        Played p = play(c.line);
        EXPECT_EQ(p.code, ExitCode::Failed) << c.line;
        EXPECT_TRUE(contains(p.out, c.says)) << c.line << "\n" << p.out;
        // The fields aimed at keep their starting values, so a refused value must not be half
        // written.
        EXPECT_EQ(probe().count, 0);
        EXPECT_EQ(probe().riders[0].hp, 10);
        EXPECT_TRUE(probe().panel);
    }
}

TEST_F(ScenarioRunnerTest, ClickRunsAClickableButtonsListenersOnly) {
    // A locked button is not an error, as a player may press one too: the runner prints a note and
    // goes on. The count of 1 comes from Play alone.
    Played p = play(
        "click /Canvas/Play\n"
        "click /Canvas/Locked\n"
        "expect RunnerProbe#0.count == 1\n"
        "expect RunnerProbe#0.bumpedAfterStart == true\n");
    EXPECT_EQ(p.code, ExitCode::Done) << p.out;
    EXPECT_TRUE(contains(p.out, "NOTE line 2: click /Canvas/Locked: the click was not taken"))
        << p.out;

    makeRunner();
    // An object with nothing to click is a mistake in the script's target and does fail, with the
    // components it has as a hint.
    p = play("click /Probe");
    EXPECT_EQ(p.code, ExitCode::Failed);
    EXPECT_TRUE(contains(p.out,
                         "FAILED line 1: click /Probe: /Probe carries no Button or Toggle "
                         "(components: RunnerProbe)"))
        << p.out;
}

TEST_F(ScenarioRunnerTest, KeyGoesDownInTheFrameTheCommandRuns) {
    // The key command runs a frame of its own, in which the key goes down. Two more frames leave
    // the count at 1 because going down is reported once per press, and the second press makes it
    // 2. The key's name is read without regard to case.
    pass(
        "key escape\n"
        "expect RunnerProbe#0.escapes == 1\n"
        "frames 2\n"
        "expect RunnerProbe#0.escapes == 1\n"
        "key ESCAPE\n"
        "expect RunnerProbe#0.escapes == 2\n");
}

TEST_F(ScenarioRunnerTest, InputSetsTheControlHub) {
    pass(
        "input vertical 0.5\ninput horizontal -1\n"
        "expect ControlHub.vertical == 0.5\nexpect ControlHub.horizontal == -1\n");
    // Scene Other has no ControlHub, so there is nothing to write the input to and the second
    // command fails.
    makeRunner();
    Played p = play("load Other\ninput vertical 1");
    EXPECT_EQ(p.code, ExitCode::Failed);
    EXPECT_TRUE(contains(p.out, "no ControlHub component in the scene")) << p.out;
}

// ---------------------------------------------------------------- contacts

TEST_F(ScenarioRunnerTest, TouchAndEnterReachTheTargetAtThePhysicsStep) {
    // Contacts wait for a physics step, which is longer than one frame but due by the second. No
    // object carries the tag Ghost, so the runner makes a body with that tag for the contact and
    // takes it away afterwards.
    pass(
        "touch /Box by Ghost\n"
        "enter /Box by Ghost\n"
        "frames 1\n"  // 1/60 s: no physics step yet
        "expect RunnerProbe#2.touches == 0\n"
        "frames 1\n"
        "expect RunnerProbe#2.touches == 1\n"
        "expect RunnerProbe#2.enters == 1\n"
        "expect RunnerProbe#2.touchedBy == \"Ghost\"\n");
    EXPECT_EQ(engine().findPath("/Ghost"), nullptr)
        << "the transient body must be gone after its step";

    makeRunner();
    // Probe, Canvas, Box and gameScenario. A fifth root would mean a body was made although /Probe
    // already carries the tag Player.
    const std::size_t roots = 4;
    pass("touch /Box by Player\nframes 2\nexpect RunnerProbe#2.touchedBy == \"Player\"\n");
    EXPECT_EQ(engine().roots().size(), roots) << "the live Player object is used, none is made";

    makeRunner();
    // The target may be a component and the toucher a path. Score was given no tag, so the probe
    // records the name for untagged objects.
    pass(
        "touch RunnerProbe#2 by /Canvas/Score\nframes 2\nexpect RunnerProbe#2.touchedBy == "
        "\"Untagged\"\n");
}

TEST_F(ScenarioRunnerTest, AContactViaADisabledColliderIsDropped) {
    // The collider is switched off before the contact is asked for; three frames give it a physics
    // step in which it could have arrived.
    pass(
        "call RunnerProbe#2.DisableCollider\n"
        "touch /Box by Ghost\n"
        "frames 3\n"
        "expect RunnerProbe#2.touches == 0\n");
    // Continues in the same game. An object without a collider cannot be touched, which is worth a
    // note but does not end the run, while a target that does not exist does.
    Played p = play("touch /Probe by Ghost\nframes 3\nexpect RunnerProbe#0.touches == 0\n");
    EXPECT_EQ(p.code, ExitCode::Done) << p.out;
    EXPECT_TRUE(
        contains(p.out, "NOTE line 1: touch /Probe by Ghost: /Probe has no collider; no contact"))
        << p.out;
    p = play("touch /Nowhere by Ghost");
    EXPECT_EQ(p.code, ExitCode::Failed);
    EXPECT_TRUE(contains(p.out, "no object at \"/Nowhere\"")) << p.out;
}

// ---------------------------------------------------------------- scenes and launches

TEST_F(ScenarioRunnerTest, LoadByNameAliasAndIndex) {
    // The three ways to name a scene in turn: by name, by build index and by alias. Going back to
    // Main in between makes the third load a real change.
    pass(
        "load Other\nexpect scene == \"Other\"\n"
        "load 0\nexpect scene == \"Main\"\n"
        "load Second\nexpect scene == 1\n");
}

TEST_F(ScenarioRunnerTest, ALoadErrorEndsTheRunWithCode2AndKeepsTheScene) {
    // A scene that cannot be loaded is an Error on the error stream, not a failed expectation. The
    // message lists the catalogue with indices and aliases to help with a misspelt name.
    Played p = play("load Nowhere");
    EXPECT_EQ(p.code, ExitCode::Error);
    EXPECT_TRUE(contains(p.err,
                         "ERROR line 1: load Nowhere: no scene named \"Nowhere\" in the catalogue "
                         "(scenes: Main (0), Other (1, alias Second), Broken (2))"))
        << p.err;

    makeRunner();
    p = play("load Broken");
    EXPECT_EQ(p.code, ExitCode::Error);
    EXPECT_TRUE(contains(
        p.err, "scene \"Broken\" could not be loaded: Broken.json: /objects/0: broken on purpose"))
        << p.err;
    // The builder threw before there was a new scene to switch to, so the old one is still active.
    EXPECT_EQ(engine().activeSceneName(), "Main");
}

TEST_F(ScenarioRunnerTest, RelaunchStartsANewRunOnTheSamePreferencesAndDevice) {
    // Taken before the launch, so that the later difference is at least the 90 minutes the script
    // skips, plus the time the test itself takes.
    const auto wallStart = std::chrono::system_clock::now();
    pass(
        "pref set int Coins 7\n"
        "platform android\n"
        "network carrier\n"
        "clock advance 90\n"
        "call RunnerProbe#0.Add 3\n"
        "expect log \"probe created Probe\"\n"
        "relaunch\n"
        "expect log \"probe created Probe\"\n"  // the new run's line, after the first
        "expect RunnerProbe#0.count == 0\n"
        "expect pref Coins == 7\n");
    // One launch for the start and one for the relaunch. The count on the probe is back to 0
    // because the scene is new, while Coins comes from the preference file both engines opened.
    EXPECT_EQ(launches, 2);
    // The script set these on the first engine; the runner has to hand them to the second one.
    EXPECT_EQ(engine().app().platform(), Platform::Android);
    EXPECT_EQ(engine().app().reachability(), Reachability::CarrierData);
    // The calendar goes on from the first run, skipped minutes included.
    EXPECT_GE(engine().localTime().now() - wallStart, std::chrono::minutes(90));
}

TEST_F(ScenarioRunnerTest, ALaunchThatFailsEndsTheRunWithCode2) {
    // Set before play(), because the first launch happens there. It belongs to no command, so the
    // message carries no line number, in contrast to the failed relaunch below.
    launchError = "prefs.sqlite: file is not a database";
    Played p = play("frames 1\nexpect scene == \"Main\"\n");
    EXPECT_EQ(p.code, ExitCode::Error);
    EXPECT_EQ(p.err,
              "ERROR: the game could not be launched: prefs.sqlite: file is not a database\n");

    makeRunner();
    runner->addCommand("break launches",
                       {"break launches", "", 0, 0,
                        ScenarioRunner::asWritten([this](ScenarioRunner&, ScenarioRunner::Args) {
                            launchError = "disk gone";
                        })});
    p = play("frames 1\nbreak launches\nrelaunch\nframes 1\n");
    EXPECT_EQ(p.code, ExitCode::Error);
    EXPECT_EQ(p.err, "ERROR line 3: relaunch: the game could not be launched: disk gone\n");
}

TEST_F(ScenarioRunnerTest, ContentSwitchesBeforeTheLaunchRelativeToTheScript) {
    std::filesystem::path switched;
    // The runner leaves the switching of content to this callback and passes it the folder from
    // the script, joined to the script's own folder. The path is not tidied up: the ".." is still
    // in it.
    runner->setContentSwitch([&](const std::filesystem::path& d) { switched = d; });
    Played p = play("content ../fixtures/tiny\nframes 1\n", "/scripts/here");
    EXPECT_EQ(p.code, ExitCode::Done) << p.err;
    EXPECT_EQ(switched, std::filesystem::path("/scripts/here/../fixtures/tiny"));

    makeRunner();
    // The switch runs before the launch, so its exception is an Error at the content line and no
    // game is started.
    runner->setContentSwitch([](const std::filesystem::path& d) {
        throw std::runtime_error(d.string() + "/catalogue.json: cannot be read");
    });
    p = play("content missing\nframes 1\n", "/x");
    EXPECT_EQ(p.code, ExitCode::Error);
    EXPECT_TRUE(
        contains(p.err, "ERROR line 1: content missing: /x/missing/catalogue.json: cannot be read"))
        << p.err;
    EXPECT_EQ(launches, 0);
}

// ---------------------------------------------------------------- preferences and services

TEST_F(ScenarioRunnerTest, PreferencesAreWrittenReadAndExpected) {
    // A missing key has no type, so the expected value decides how it is read: compared with 0 it
    // gives the int default, compared with "" the string default. Both last lines hold for the
    // same key.
    pass(
        "pref set int Coins 5\n"
        "pref set float Volume 0.25\n"
        "pref set string Name \"Ann Lee\"\n"
        "pref get Coins\npref get Volume\npref get Name\npref get Missing\n"
        "expect pref Coins == 5\n"
        "expect pref Coins > 4\n"
        "expect pref Volume == 0.25\n"
        "expect pref Name == \"Ann Lee\"\n"
        "expect pref Missing == 0\n"  // read with the int default
        "expect pref Missing == \"\"\n");
    EXPECT_TRUE(contains(out.str(),
                         "pref \"Coins\" = 5 (int)\n"
                         "pref \"Volume\" = 0.25 (float)\n"
                         "pref \"Name\" = \"Ann Lee\" (string)\n"
                         "pref \"Missing\" is not set\n"))
        << out.str();

    // Compared with text, the key is read as a string. It holds an int, so the read gives the
    // empty default, and the message says why a key that is set seems to be empty.
    Played p = play("expect pref Coins == \"5\"");
    EXPECT_EQ(p.code, ExitCode::Failed);
    EXPECT_TRUE(contains(
        p.out, "expected pref \"Coins\" == \"5\", found \"\" (the key holds an int: the default)"))
        << p.out;
    p = play("expect pref Gems >= 1");
    EXPECT_TRUE(contains(p.out, "expected pref \"Gems\" >= 1, found 0 (not set: the default)"))
        << p.out;
}

TEST_F(ScenarioRunnerTest, PingNetworkPlatformAndClockSetTheServices) {
    const auto before = std::chrono::system_clock::now();
    // Six frames at 60 a second make 100 ms, just enough for the answer the ping command asked
    // for. The time is simulated, so the probe sees exactly 100 and not a measured value.
    pass(
        "ping 100\n"
        "call RunnerProbe#0.StartPing\n"
        "frames 6\n"
        "expect RunnerProbe#0.pingMs == 100\n"
        "network none\n"
        "platform iphone\n"
        "clock advance 30\n");
    EXPECT_EQ(engine().app().reachability(), Reachability::NotReachable);
    EXPECT_EQ(engine().app().platform(), Platform::IPhone);
    // At least 30 minutes, since the time spent on the test comes on top of the skipped ones.
    EXPECT_GE(engine().localTime().now() - before, std::chrono::minutes(30));

    makeRunner();
    pass(
        "ping never\ncall RunnerProbe#0.StartPing\nframes 120\nexpect RunnerProbe#0.pingMs == "
        "-1\n");
    // The -1 alone would also be seen if no ping had been started; the count shows that one was.
    EXPECT_EQ(engine().state<Ping>().startedCount(), 1u);
}

TEST_F(ScenarioRunnerTest, EveryDeviceWordSetsWhatItNames) {
    const struct {
        const char* line;
        std::function<bool(const App&)> holds;
    } cases[] = {
        {"network none",
         [](const App& a) { return a.reachability() == Reachability::NotReachable; }},
        {"network carrier",
         [](const App& a) { return a.reachability() == Reachability::CarrierData; }},
        {"network local",
         [](const App& a) { return a.reachability() == Reachability::LocalNetwork; }},
        {"platform desktop", [](const App& a) { return a.platform() == Platform::Desktop; }},
        {"platform android", [](const App& a) { return a.platform() == Platform::Android; }},
        {"platform iphone", [](const App& a) { return a.platform() == Platform::IPhone; }},
    };
    for (const auto& c : cases) {
        // A new runner for each word, so a setting left by the previous case cannot make this one
        // pass.
        makeRunner();
        pass(std::string(c.line) + "\n");
        EXPECT_TRUE(c.holds(engine().app())) << c.line;
    }
}

// ---------------------------------------------------------------- printing

TEST_F(ScenarioRunnerTest, PrintShowsValuesObjectsTheTreeAndTheServices) {
    // Toasts are printed before and after one is shown, which covers both the empty and the filled
    // form. The tree is printed last; Panel appears in it although it is inactive.
    pass(
        "print RunnerProbe#0.speed\n"
        "print RunnerProbe#0.riders\n"
        "print /Canvas/Score\n"
        "print scene\n"
        "print timescale\n"
        "print toasts\n"
        "call RunnerProbe#0.Toast \"Saved!\"\n"
        "print toasts\n"
        "print tree\n");
    // Holds the output of the whole script, as play() clears the stream at its start and not at
    // its end. The pieces are searched for one by one, so their order is not checked here.
    const std::string s = out.str();
    for (const char* line : {
             "RunnerProbe#0.speed = 1.5\n",
             "RunnerProbe#0.riders = [{\"hp\": 10, \"name\": \"ann\"}, {\"hp\": 20, \"name\": "
             "\"bob\"}]\n",
             "/Canvas/Score: object /Canvas/Score, active, shown, components: Label, text \"12\"\n",
             "scene \"Main\" (build index 0)\n",
             "timescale 1\n",
             "toasts: none\n",
             "toast \"Saved!\" (short)\n",
             "scene \"Main\":\n  Probe tag=\"Player\" [RunnerProbe]\n  Canvas\n    Panel "
             "(inactive) [RunnerProbe]\n      Inner\n",
             "    Level 1.5 [Label]\n",
         })
        EXPECT_TRUE(contains(s, line)) << "missing: " << line << "\nin:\n" << s;
}

// ---------------------------------------------------------------- expectations

TEST_F(ScenarioRunnerTest, ComparisonsOfEachKindOfValue) {
    struct Case {
        const char* line;
        bool holds;
    };
    // Numbers are compared with a small tolerance: against the speed of 1.5, 1.50005 counts as
    // equal and 1.501 does not. The ordering follows suit, so "<" 1.50005 is false while "<="
    // holds. Kinds do not mix: a bool is not equal to 0, and the label's text "12" is not equal to
    // the number 12. An unquoted hi is still text.
    const Case cases[] = {
        {"expect RunnerProbe#0.count == 0", true},
        {"expect RunnerProbe#0.count != 0", false},
        {"expect RunnerProbe#0.count < 1", true},
        {"expect RunnerProbe#0.count <= 0", true},
        {"expect RunnerProbe#0.count > 0", false},
        {"expect RunnerProbe#0.count >= -1", true},
        {"expect RunnerProbe#0.count == 0.0", true},
        {"expect RunnerProbe#0.speed == 1.50005", true},
        {"expect RunnerProbe#0.speed == 1.501", false},
        {"expect RunnerProbe#0.speed < 1.50005", false},
        {"expect RunnerProbe#0.speed <= 1.50005", true},
        {"expect RunnerProbe#0.speed > 1.4", true},
        {"expect RunnerProbe#0.flag == false", true},
        {"expect RunnerProbe#0.flag != true", true},
        {"expect RunnerProbe#0.flag == 0", false},
        {"expect RunnerProbe#0.title == \"hi\"", true},
        {"expect RunnerProbe#0.title == hi", true},
        {"expect RunnerProbe#0.title != \"Hi\"", true},
        {"expect RunnerProbe#0.title == 0", false},
        {"expect /Canvas/Score == 12", false},
        {"expect RunnerProbe#0.numbers[0] == \"1\"", false},
    };
    for (const auto& c : cases) {
        makeRunner();
        Played p = play(c.line);
        EXPECT_EQ(p.code, c.holds ? ExitCode::Done : ExitCode::Failed) << c.line << "\n" << p.out;
    }
    makeRunner();
    // Text can be equal or not but has no order, so "<" fails and the message gives that as the
    // reason.
    Played p = play("expect RunnerProbe#0.title < \"z\"");
    EXPECT_EQ(p.code, ExitCode::Failed);
    EXPECT_TRUE(contains(p.out, "found \"hi\", which has no order with it")) << p.out;
}

TEST_F(ScenarioRunnerTest, ActiveAndShownStatesOfObjects) {
    // Active is the object's own switch, while shown also depends on its parents. Inner is
    // switched on but sits under the inactive Panel, so it is active and hidden at once. A
    // component as the target stands for its object.
    pass(
        "expect inactive /Canvas/Panel\nexpect hidden /Canvas/Panel\n"
        "expect active /Canvas/Panel/Inner\nexpect hidden /Canvas/Panel/Inner\n"
        "expect shown /Canvas/Score\nexpect active RunnerProbe#0\n");
    struct Case {
        const char* line;
        const char* message;
    };
    // The first message names Panel as the cause, as looking at Inner's own switch would not
    // explain why it is hidden.
    const Case cases[] = {
        {"expect shown /Canvas/Panel/Inner",
         "expected /Canvas/Panel/Inner shown, found hidden (/Canvas/Panel is inactive)"},
        {"expect active RunnerProbe#0.panel",
         "expected RunnerProbe#0.panel active, found inactive"},
        {"expect hidden /Canvas", "expected /Canvas hidden, found shown"},
        {"expect shown RunnerProbe#0.count",
         "expected RunnerProbe#0.count shown, found nothing (RunnerProbe#0.count is a field value, "
         "not an object)"},
        {"expect shown /Nope",
         "expected /Nope shown, found nothing (no object at \"/Nope\" in the scene)"},
    };
    for (const auto& c : cases) {
        makeRunner();
        Played p = play(c.line);
        EXPECT_EQ(p.code, ExitCode::Failed) << c.line;
        EXPECT_TRUE(contains(p.out, std::string("FAILED line 1: ") + c.line + ": " + c.message))
            << p.out;
    }
}

TEST_F(ScenarioRunnerTest, SceneAndTimescaleExpectations) {
    // The kind of the expected value decides what is compared: text is checked against the scene's
    // name and a number against its build index, and the failure messages differ accordingly.
    pass(
        "expect scene == \"Main\"\nexpect scene != \"Other\"\nexpect scene == 0\n"
        "expect timescale == 1\nexpect timescale > 0.5\n");
    Played p = play("expect scene == \"Other\"");
    EXPECT_TRUE(contains(p.out, "expected scene == \"Other\", found \"Main\"")) << p.out;
    p = play("expect scene == 1");
    EXPECT_TRUE(contains(p.out, "expected scene == 1, found build index 0 (\"Main\")")) << p.out;
    p = play("expect timescale < 1");
    EXPECT_TRUE(contains(p.out, "expected timescale < 1, found 1")) << p.out;
}

TEST_F(ScenarioRunnerTest, LogExpectationsMoveTheirMatchPoint) {
    const char* says =
        "call RunnerProbe#0.Say a\ncall RunnerProbe#0.Say b\ncall RunnerProbe#0.Say a\n";
    // A match moves the point past its line: 1 for the creation line, 3 for the first a, 4 for b
    // and 5 for the second a. The "no log" lines look beyond the point and leave it where it is;
    // otherwise the last a could not be found after "expect no log b".
    pass(std::string(says) +
         "expect log \"probe created Probe\"\n"
         "expect log a\n"
         "expect no log \"probe created Probe\"\n"  // before the match point now
         "expect log b\n"
         "expect no log b\n"
         "expect log a\n"
         "expect no log a\n");

    struct Case {
        const char* tail;
        const char* message;
    };
    const Case cases[] = {
        {"expect log b\nexpect log a\nexpect log b",
         "expected a log line \"b\" after line 5 of the log (the last one matched), found no log "
         "lines there"},
        {"expect log b\nexpect no log a",
         "expected no log line \"a\" after line 4 of the log (the last one "
         "matched), found it at line 5 of the log"},
        {"expect log c",
         "expected a log line \"c\" since the start, found none among the 5 lines there "
         "(last: \"a\", \"b\", \"a\")"},
    };
    for (const auto& c : cases) {
        makeRunner();
        Played p = play(std::string(says) + c.tail);
        EXPECT_EQ(p.code, ExitCode::Failed) << c.tail;
        EXPECT_TRUE(contains(p.out, c.message)) << c.tail << "\n" << p.out;
    }
}

TEST_F(ScenarioRunnerTest, ToastExpectationsLookAtToastsSinceThePreviousOne) {
    // The first expectation skips over the earlier "Saved" and uses it up along with "Coins +5".
    // The second one holds because the toast was shown again afterwards.
    pass(
        "call RunnerProbe#0.Toast \"Saved\"\n"
        "call RunnerProbe#0.Toast \"Coins +5\"\n"
        "expect toast \"Coins +5\"\n"
        "call RunnerProbe#0.Toast \"Saved\"\n"
        "expect toast \"Saved\"\n");
    // Looks in the same game, where no toast has come since the last expectation matched.
    Played p = play("expect toast \"Saved\"");
    EXPECT_EQ(p.code, ExitCode::Failed);
    EXPECT_TRUE(contains(
        p.out, "expected a toast \"Saved\" since the previous toast expectation, found none shown"))
        << p.out;
    makeRunner();
    // When toasts were shown but none fits, the message lists them, which tells a wrong text from
    // a toast that did not appear.
    p = play("call RunnerProbe#0.Toast \"A\"\nexpect toast \"B\"");
    EXPECT_TRUE(contains(p.out, "found only \"A\"")) << p.out;
}

// ---------------------------------------------------------------- extension

TEST_F(ScenarioRunnerTest, LaterSubsystemsAddCommandsWithTheLongestNameWinning) {
    std::vector<std::string> seen;
    // The entry gives the usage text, a help text, the least and the most arguments, and the
    // function. The name starts with the built-in "expect", so the longer name has to win; wrapped
    // in asWritten, the function is called when the command's turn comes and its Failure ends the
    // run as Failed.
    runner->addCommand(
        "expect event",
        {"expect event NAME", "an analytics event was sent", 1, 1,
         ScenarioRunner::asWritten([&](ScenarioRunner& r, ScenarioRunner::Args a) {
             if (a[0].text != "level_start")
                 throw ScenarioRunner::Failure("expected event " + a[0].text + ", found none");
             seen.push_back(a[0].text + "@" + r.engine().activeSceneName());
         })});
    // This form works in two steps. The outer function is called with the arguments while the
    // script is checked, and returns the action to run later, so a bad argument is an Error before
    // the script plays.
    runner->addCommand("ads fill", {"ads fill RATE", "fill rate of the local ad network", 1, 1,
                                    [&](ScenarioRunner::Args a) -> ScenarioRunner::Action {
                                        if (a[0].text != "1")
                                            throw ScenarioRunner::Error("RATE must be 1");
                                        return [&](ScenarioRunner&) { seen.push_back("fill"); };
                                    }});
    // The last line uses the plain expect command, which must still be found beside the longer
    // "expect event". The entries collected in order show that the actions ran one after the other
    // in the running game.
    pass("ads fill 1\nexpect event level_start\nexpect RunnerProbe#0.count == 0\n");
    EXPECT_EQ(seen, (std::vector<std::string>{"fill", "level_start@Main"}));
    EXPECT_TRUE(contains(runner->commandHelp(), "expect event NAME")) << runner->commandHelp();

    Played p = play("expect event other");
    EXPECT_EQ(p.code, ExitCode::Failed);
    EXPECT_EQ(p.out, "FAILED line 1: expect event other: expected event other, found none\n");
    p = play("ads fill 2");
    EXPECT_EQ(p.code, ExitCode::Error);
    EXPECT_EQ(p.err, "ERROR line 1: ads fill 2: RATE must be 1\n");
    // The first word of a longer command is not a command by itself, so the unknown one is
    // reported as "ads".
    p = play("ads show");
    EXPECT_TRUE(contains(p.err, "unknown command \"ads\"")) << p.err;
}

}  // namespace
}  // namespace ts
