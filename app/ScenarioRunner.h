#pragma once
// Plays a scenario script against the game: runs frames, drives input and checks expectations.
//
// run() first binds every command to its words (name, number and form of the words, read once
// into the action the command will carry out), then launches the game through the engine factory
// and carries the actions out in order. It ends:
//   Done    the script ran to its end
//   Failed  an expectation did not hold, or a step could not be carried out in the running game,
//           or (with setFailOnError) the engine's log reported an error during the command;
//           "FAILED line N: <command>: <what was expected and found>" goes to the output stream
//   Error   the script is malformed, or content, preferences or a scene could not be loaded;
//           "ERROR line N: <command>: <why>" goes to the error stream
// Commands are looked up in a table by their leading words (the longest registered name wins,
// so "expect no log" is found before "expect"); later subsystems add their own with addCommand.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/ExitCode.h"
#include "app/LogCapture.h"
#include "app/ScenarioScript.h"
#include "app/ScenarioTarget.h"
#include "engine/services/LocalTime.h"

namespace ts {

class Engine;

class ScenarioRunner {
  public:
    /// The words of a command after its name.
    using Args = std::span<const ScenarioScript::Word>;
    /// A step that did not hold or could not be done; the run ends Failed.
    class Failure : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };
    /// A malformed command or a failed load; the run ends Error.
    class Error : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };
    /// What a command bound to its words does; throws Failure or Error.
    using Action = std::function<void(ScenarioRunner&)>;
    /// Reads a command's words before anything runs and returns its action; throws Error.
    using Binder = std::function<Action(Args)>;
    /// One command of the language.
    struct CommandInfo {
        /// The command as --help shows it, e.g. "frames N".
        std::string usage;
        /// One line saying what it does.
        std::string summary;
        std::size_t minArgs = 0;
        std::size_t maxArgs = 0;
        Binder bind;
        /// Runs before the game is launched; such commands may only open a script.
        bool beforeLaunch = false;
    };
    /// Makes and starts the engine of one launch: services, preferences, scenes, then the start
    /// scene. It calls `prepare` on the new engine just before the start scene loads. Throws
    /// (any std::exception) when the launch fails.
    using EngineFactory =
        std::function<std::unique_ptr<Engine>(const std::function<void(Engine&)>& prepare)>;
    /// Switches later launches to another content folder; throws when it cannot be loaded.
    using ContentSwitch = std::function<void(const std::filesystem::path&)>;

    /// The built-in commands are registered; `out` gets failures and print output, `err` errors.
    ScenarioRunner(EngineFactory factory, std::ostream& out, std::ostream& err);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    /// Adds or replaces a command; `name` is one or more words ("expect event").
    void addCommand(std::string name, CommandInfo info);
    /// A binder for commands whose words need no reading before the run: `run` gets them as
    /// they stand (they live as long as the script).
    static Binder asWritten(std::function<void(ScenarioRunner&, Args)> run);
    /// Lets the script's opening `content DIR` switch the content folder.
    void setContentSwitch(ContentSwitch contentSwitch) {
        contentSwitch_ = std::move(contentSwitch);
    }
    /// With `on`, a command during which the log reports an error fails, as an expectation
    /// that does not hold would (test runs use it: an engine fault is never quietly passed).
    void setFailOnError(bool on) { failOnError_ = on; }
    /// Checks asset names of fields set by scripts (any name is accepted without it).
    void setAssetCheck(ScenarioTarget::AssetCheck check) { assetCheck_ = std::move(check); }
    /// Checks the whole script, then plays it; relative paths in it are read from `scriptDir`.
    ExitCode run(const ScenarioScript& script, const std::filesystem::path& scriptDir = {});
    /// Every command's usage and summary, one per line, for --help.
    std::string commandHelp() const;

    // ---- for command handlers
    /// The running engine; throws Error before the launch.
    Engine& engine();
    /// True once the first engine has been made.
    bool launched() const { return engine_ != nullptr; }
    /// Ends the running engine, if any, and launches a new one on the same data directory.
    void relaunch();
    /// Switches the content folder (relative to the script's folder); before the launch only.
    void switchContent(const std::filesystem::path& dir);
    /// Runs `n` frames.
    void runFrames(long long n);
    /// Runs `action` inside the next frame (at its start, where input is handled), then the rest
    /// of that frame; a scene that has not had a frame yet gets one first, so its onStarts have
    /// run. Exceptions of `action` reach the caller after the frame.
    void runInFrame(std::function<void()> action);
    /// Runs a frame first if the scene loaded last has not had one yet.
    void letSceneStart();
    /// Loads a scene by name, alias or build index (all digits) at once; throws Error.
    void loadScene(const std::string& nameOrIndex);
    /// Resolves a target; a target that names nothing is a Failure.
    ScenarioTarget resolve(std::string_view text, bool followLastReference = true);
    const ScenarioTarget::AssetCheck& assetCheck() const { return assetCheck_; }
    /// Applies a setting of the device (platform, network, ...) now and again after each
    /// relaunch; a later setting under the same key replaces it.
    void keepAcrossRelaunch(const std::string& key, std::function<void(Engine&)> apply);
    /// Log lines of every launch so far, with the match point of `expect log`.
    LogCapture& log() { return log_; }
    /// Where print output and notes go.
    std::ostream& out() { return out_; }
    /// The command being carried out.
    const ScenarioScript::Command& current() const { return *current_; }
    const std::filesystem::path& scriptDir() const { return scriptDir_; }

  private:
    struct Entry {
        std::vector<std::string> words;
        CommandInfo info;
    };
    const Entry* lookup(const ScenarioScript::Command& command) const;
    void launch();
    void prepare(Engine& engine);
    ExitCode report(const ScenarioScript::Command& command, ExitCode code, const std::string& what);
    /// The error lines the log reported since the last call, in a failure's words; "" if none.
    std::string takeEngineErrors();

    EngineFactory factory_;
    std::ostream& out_;
    std::ostream& err_;
    ContentSwitch contentSwitch_;
    ScenarioTarget::AssetCheck assetCheck_;
    std::vector<Entry> table_;
    std::vector<std::pair<std::string, std::function<void(Engine&)>>> device_;
    std::filesystem::path scriptDir_;
    const ScenarioScript::Command* current_ = nullptr;
    LogCapture log_;
    bool failOnError_ = false;
    std::vector<std::string> engineErrors_;
    /// The running engine's error count when takeEngineErrors last looked.
    std::size_t errorsSeen_ = 0;
    std::uint64_t sceneLoadedAtFrame_ = 0;
    /// Local time when the last engine ended: the next launch goes on from there.
    std::optional<LocalTime::Point> localNow_;
    // Last: the engine goes first, while the log capture its sinks feed still exists.
    std::unique_ptr<Engine> engine_;
};

}  // namespace ts
