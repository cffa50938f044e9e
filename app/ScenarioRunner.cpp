/*
 * Plays a parsed script in two passes: every command is bound to an action before anything runs,
 * then the actions are carried out in order against one engine at a time. The engine is launched
 * at the first command not marked beforeLaunch, or else after the last one. Handlers call back
 * into the runner for frames, scenes and targets and signal trouble by exception, which run()
 * turns into an exit code and a message. What must outlast one engine, such as device settings and
 * local time, stays in the runner, and prepare() hands it to the next.
 */
#include "app/ScenarioRunner.h"

#include <fmt/format.h>

#include <exception>
#include <ostream>
#include <utility>

#include "app/AdCommands.h"
#include "app/AutoplayCommand.h"
#include "app/BuiltinCommands.h"
#include "app/HelpText.h"
#include "app/SceneLoading.h"
#include "engine/core/Engine.h"
#include "engine/services/MainQueue.h"

namespace ts {
namespace {

std::vector<std::string> splitWords(const std::string& name) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < name.size()) {
        while (i < name.size() && name[i] == ' ') ++i;
        std::size_t end = name.find(' ', i);
        if (end == std::string::npos) end = name.size();
        // Trailing blanks leave nothing to cut at the end of the name, and this test keeps an
        // empty word out: "expect  no log " gives expect, no and log.
        if (end > i) words.push_back(name.substr(i, end - i));
        i = end;
    }
    return words;
}

}  // namespace

ScenarioRunner::ScenarioRunner(EngineFactory factory, std::ostream& out, std::ostream& err)
    : factory_(std::move(factory)), out_(out), err_(err) {
    addBuiltinCommands(*this);
    addAutoplayCommands(*this);
    addAdCommands(*this);
}

// Defined here because the header only declares Engine, and destroying the unique_ptr needs the
// complete type.
ScenarioRunner::~ScenarioRunner() = default;

void ScenarioRunner::addCommand(std::string name, CommandInfo info) {
    std::vector<std::string> words = splitWords(name);
    if (words.empty()) throw std::invalid_argument("a command needs a name");
    // Names are compared word by word, so extra blanks make no difference. Replacing in place
    // means two entries never share the same words, which is why lookup() need not settle ties.
    for (auto& e : table_)
        if (e.words == words) {
            e.info = std::move(info);
            return;
        }
    table_.push_back({std::move(words), std::move(info)});
}

ScenarioRunner::Binder ScenarioRunner::asWritten(std::function<void(ScenarioRunner&, Args)> run) {
    // One binder can serve many lines, so each action copies `run` instead of moving it out.
    // `args` is only a view of the script's words.
    return [run = std::move(run)](Args args) -> Action {
        return [run, args](ScenarioRunner& runner) { run(runner, args); };
    };
}

const ScenarioRunner::Entry* ScenarioRunner::lookup(const ScenarioScript::Command& command) const {
    const Entry* best = nullptr;
    for (const auto& e : table_) {
        if (e.words.size() > command.words.size()) continue;
        // Passing over names no longer than the best so far makes the result independent of table
        // order: for "expect no log x", an entry "expect no log" beats "expect" wherever it
        // stands.
        if (best && e.words.size() <= best->words.size()) continue;
        bool match = true;
        for (std::size_t i = 0; i < e.words.size() && match; ++i)
            match = !command.words[i].quoted && command.words[i].text == e.words[i];
        if (match) best = &e;
    }
    return best;
}

std::string ScenarioRunner::commandHelp() const {
    std::size_t width = 0;
    for (const auto& e : table_) width = std::max(width, e.info.usage.size());
    std::string out;
    for (const auto& e : table_) out += helpRow(e.info.usage, width, e.info.summary);
    return out;
}

ExitCode ScenarioRunner::report(const ScenarioScript::Command& command, ExitCode code,
                                const std::string& what) {
    const bool failed = code == ExitCode::Failed;
    std::ostream& to = failed ? out_ : err_;
    to << (failed ? "FAILED" : "ERROR") << " line " << command.line << ": " << command.text << ": "
       << what << std::endl;
    return code;
}

ExitCode ScenarioRunner::run(const ScenarioScript& script, const std::filesystem::path& scriptDir) {
    scriptDir_ = scriptDir;
    // Check everything first, so that a typo near the end does not waste a long run.
    std::vector<std::pair<const Entry*, Action>> bound;
    std::set<std::string, std::less<>> logTexts;
    bool opening = true;
    for (const auto& command : script.commands()) {
        const Entry* entry = lookup(command);
        if (!entry)
            return report(command, ExitCode::Error,
                          fmt::format("unknown command \"{}\" (trailspin --help lists them)",
                                      command.words.front().text));
        // The name's words are cut off by count: "expect no log x" matched by a three-word entry
        // leaves one argument, and a command that is only its name leaves an empty span.
        Args args(command.words.data() + entry->words.size(),
                  command.words.size() - entry->words.size());
        if (args.size() < entry->info.minArgs || args.size() > entry->info.maxArgs)
            return report(command, ExitCode::Error, fmt::format("expected: {}", entry->info.usage));
        if (entry->info.beforeLaunch && !opening)
            return report(command, ExitCode::Error,
                          "this command must come before every other command");
        if (!entry->info.beforeLaunch) opening = false;
        try {
            // The entry pointers hold only while table_ is unchanged, so neither binders nor
            // actions may call addCommand during a run.
            bound.emplace_back(entry, entry->info.bind(args));
        } catch (const std::exception& e) {
            return report(command, ExitCode::Error, e.what());
        }
        // The texts are gathered here because the capture has to know them before the launch
        // starts to feed it lines. Reading args[0] relies on both commands having a minArgs of at
        // least 1.
        if (entry->words == std::vector<std::string>{"expect", "log"} ||
            entry->words == std::vector<std::string>{"expect", "no", "log"})
            logTexts.insert(args[0].text);
    }
    // No other line can ever be matched, so no other line need be kept.
    log_.keepOnly(std::move(logTexts));

    for (std::size_t i = 0; i < bound.size(); ++i) {
        // Each command either added exactly one pair above or ended the run, so an index means the
        // same command in both lists.
        const auto& command = script.commands()[i];
        const auto& [entry, action] = bound[i];
        current_ = &command;
        if (!entry->info.beforeLaunch && !launched()) {
            try {
                launch();
            } catch (const Error& e) {
                err_ << "ERROR: " << e.what() << std::endl;
                return ExitCode::Error;
            }
        }
        // The named exception types must be caught ahead of std::exception, which would otherwise
        // take an Error too and end the run Failed.
        try {
            action(*this);
            // Errors logged since the last check count against this command, including those of a
            // launch made just above for it.
            if (const std::string errors = takeEngineErrors(); !errors.empty())
                return report(command, ExitCode::Failed, errors);
        } catch (const Failure& e) {
            return report(command, ExitCode::Failed, e.what());
        } catch (const ScenarioTarget::Error& e) {
            return report(command, ExitCode::Failed, e.what());
        } catch (const Error& e) {
            return report(command, ExitCode::Error, e.what());
        } catch (const std::exception& e) {
            return report(command, ExitCode::Failed, fmt::format("unexpected error: {}", e.what()));
        }
    }
    current_ = nullptr;
    // An empty script, or one with opening commands only, still launches the game, so Done also
    // means that the launch worked.
    if (!launched()) {
        try {
            launch();
        } catch (const Error& e) {
            err_ << "ERROR: " << e.what() << std::endl;
            return ExitCode::Error;
        }
    }
    return ExitCode::Done;
}

Engine& ScenarioRunner::engine() {
    if (!engine_) throw Error("the game has not been launched yet");
    return *engine_;
}

void ScenarioRunner::launch() {
    if (!factory_) throw Error("no engine factory was given");
    std::unique_ptr<Engine> made;
    try {
        // engine_ is empty while the factory runs, so engine() throws during prepare() and the
        // loading of the start scene. Code called then must use the engine it is handed.
        made = factory_([this](Engine& e) { prepare(e); });
    } catch (const std::exception& e) {
        throw Error(fmt::format("the game could not be launched: {}", e.what()));
    }
    if (!made) throw Error("the game could not be launched: the engine factory made no engine");
    engine_ = std::move(made);
}

void ScenarioRunner::prepare(Engine& e) {
    e.log().addSink([this](Log::Severity severity, std::string_view line) {
        log_.add(line);
        if (severity == Log::Severity::Error) engineErrors_.emplace_back(line);
    });
    // Errors counted before the sink was attached are taken as seen; those of the start scene,
    // which loads later, are not.
    errorsSeen_ = e.log().errorCount();
    e.onSceneLoaded([this, &e] { sceneLoadedAtFrame_ = e.clock().frameCount(); });
    // Set by hand as well, since the value left by an earlier engine means nothing against this
    // engine's frame count.
    sceneLoadedAtFrame_ = e.clock().frameCount();
    // The device's calendar goes on across a relaunch, as a phone's would.
    if (localNow_ && e.localTime().mode() == LocalTime::Mode::Virtual)
        e.localTime().useVirtualClock(*localNow_);
    // Settings come after the clock and in the order their keys were first used; a replaced
    // setting keeps its place.
    for (auto& [key, apply] : device_) apply(e);
}

std::string ScenarioRunner::takeEngineErrors() {
    const std::size_t count = engine_ ? engine_->log().errorCount() : 0;
    // The count alone is not enough: a relaunch sets errorsSeen_ to the new engine's count while
    // lines from the old engine may still be waiting here.
    const bool unseen = count > errorsSeen_ || !engineErrors_.empty();
    // Count and lines are taken even when failOnError_ is off, so old errors do not turn up at a
    // later command.
    errorsSeen_ = count;
    auto lines = std::exchange(engineErrors_, {});
    if (!failOnError_ || !unseen) return {};
    // A log switched off still counts its errors, without their text.
    if (lines.empty()) return "the engine reported an error while its log was switched off";
    std::string out = "the engine reported an error: " + lines.front();
    if (lines.size() > 1) out += fmt::format(" (and {} more)", lines.size() - 1);
    return out;
}

void ScenarioRunner::relaunch() {
    if (engine_) {
        // The time has to be read before the reset. The old engine is destroyed before launch()
        // makes the next, so the two never exist side by side.
        localNow_ = engine_->localTime().now();
        engine_.reset();
    }
    launch();
}

void ScenarioRunner::switchContent(const std::filesystem::path& dir) {
    if (launched()) throw Error("the content folder can only be switched before the launch");
    if (!contentSwitch_) throw Error("this runner cannot switch content folders");
    const std::filesystem::path full = dir.is_absolute() ? dir : scriptDir_ / dir;
    try {
        contentSwitch_(full);
    } catch (const std::exception& e) {
        throw Error(e.what());
    }
}

void ScenarioRunner::keepAcrossRelaunch(const std::string& key,
                                        std::function<void(Engine&)> apply) {
    if (engine_) apply(*engine_);
    for (auto& [k, fn] : device_)
        if (k == key) {
            fn = std::move(apply);
            return;
        }
    device_.emplace_back(key, std::move(apply));
}

void ScenarioRunner::runFrames(long long n) {
    Engine& e = engine();
    for (long long i = 0; i < n; ++i) e.runFrame();
}

void ScenarioRunner::letSceneStart() {
    Engine& e = engine();
    // An unchanged frame count means that no frame has passed since the load; once one has, this
    // does nothing.
    if (e.clock().frameCount() == sceneLoadedAtFrame_) e.runFrame();
}

void ScenarioRunner::runInFrame(std::function<void()> action) {
    letSceneStart();
    struct Outcome {
        bool ran = false;
        std::exception_ptr error;
    };
    // Shared ownership keeps the outcome alive even if the queued step runs after this call has
    // ended.
    auto outcome = std::make_shared<Outcome>();
    // The main queue is drained inside the frame, so a scene load the action asks for waits for
    // the frame's end instead of pulling the scene away under the caller.
    engine().mainQueue().post([outcome, action = std::move(action)] {
        outcome->ran = true;
        try {
            action();
        } catch (...) {
            outcome->error = std::current_exception();
        }
    });
    engine().runFrame();
    if (outcome->error) std::rethrow_exception(outcome->error);
    if (!outcome->ran) throw Failure("the frame did not take the scripted step");
}

void ScenarioRunner::loadScene(const std::string& nameOrIndex) {
    try {
        loadSceneAtOnce(engine(), nameOrIndex);
    } catch (const SceneLoadError& e) {
        // Translated so that a failed load ends the run with Error; run() would report an unknown
        // exception type as Failed.
        throw Error(e.what());
    }
}

ScenarioTarget ScenarioRunner::resolve(std::string_view text, bool followLastReference) {
    try {
        return ScenarioTarget::resolve(engine(), text, followLastReference);
    } catch (const ScenarioTarget::Error& e) {
        throw Failure(e.what());
    }
}

}  // namespace ts
