#pragma once
// Runs the routines and delayed calls of one engine: resumes what is due once per frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace ts {

class Clock;
class Component;
class Log;

/// Identifies one started routine; 0 is never used.
using RoutineId = std::uint64_t;

class Scheduler {
  public:
    explicit Scheduler(Log& log) : log_(log) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Takes the routine, runs it at once up to its first wait, and resumes it from then on.
    RoutineId start(Component& owner, Routine routine, const Clock& clock);
    /// Ends one routine; it is not resumed again.
    void stop(RoutineId id);
    /// Ends every routine of `owner`.
    void stopAll(const Component& owner);
    /// Number of routines of `owner` that have not ended.
    int countOf(const Component& owner) const;
    /// Calls operation `op` of `owner` after `seconds` of scaled time; dropped if the owner is
    /// gone.
    void invokeLater(Component& owner, std::string op, double seconds, const Clock& clock);
    /// Drops the pending delayed calls of `owner` (all of them, or those of one operation).
    void cancelInvokes(const Component& owner, std::string_view op = {});
    /// Resumes due routines and runs due delayed calls, in start order.
    void update(const Clock& clock);
    /// Frees the coroutines of ended routines.
    void sweep();
    /// Number of live routines (for tests and benchmarks).
    std::size_t routineCount() const;

  private:
    // Kept by value, in start order: the pass over them is bound by memory, not by work.
    struct Entry {
        Routine::Handle handle;
        Component* owner;
        RoutineId id;
        std::uint64_t frameSet = 0;
        // The pending wait, copied out of the coroutine so that waits not yet due are checked
        // without touching its frame.
        double target = 0;
        Wait::Kind kind = Wait::Kind::Frame;
        bool cancelled = false;
        bool running = false;
    };
    struct Delayed {
        Ref<Component> owner;
        std::string op;
        double due;
        std::uint64_t seq;
    };
    // By index: a routine may start others, which moves the entries.
    void resume(std::size_t index, const Clock& clock, bool resumedFromWait);
    bool isDue(const Entry& e, const Clock& clock) const;

    Log& log_;
    std::vector<Entry> entries_;
    // Routines being resumed right now (nested when one starts another); no sweep meanwhile.
    int resuming_ = 0;
    std::vector<Delayed> delayed_;
    RoutineId nextId_ = 1;
    std::uint64_t nextSeq_ = 0;
    bool dirty_ = false;
};

}  // namespace ts
