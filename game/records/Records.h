#pragma once
// The run's ride records: the record store of the data folder (in memory when the run has
// none). When the file is refused, or a record cannot be saved, the game plays on without
// records and says so once.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/records/RecordStore.h"
#include "game/records/Medal.h"

namespace ts {

class Engine;
class RideFile;

class Records {
  public:
    /// What a completed ride did to its level's record.
    struct Outcome {
        /// The ride's time in physics steps.
        std::int64_t steps = 0;
        /// The best before this ride, when there was one.
        std::optional<std::int64_t> previousBest;
        bool newBest = false;
        Medal medal = Medal::None;
        /// Completions with this ride counted.
        int completions = 0;
    };

    /// Records of this run go to `store`.
    void attach(std::unique_ptr<RecordStore> store);
    /// This run keeps no records; `why` names the file and the reason, written once to the log
    /// (at the first ride, where it matters).
    void turnOff(const std::string& why);
    /// Whether records are kept this run.
    bool on() const { return !off_; }

    /// The record of `key`, or null (always null while records are off).
    const RideRecord* find(Engine& engine, const RecordKey& key);
    /// Counts a completed ride into its level's record: a faster time replaces the best (and its
    /// ride), the best medal and stunt count are kept, completions go up by one.
    Outcome complete(Engine& engine, const RecordKey& key, std::int64_t steps, Medal medal,
                     int stunts, const RideFile& ride);
    /// The course of (mode, level) met this run, if any; a course met earlier is set aside.
    std::optional<RecordKey> courseOf(const std::string& mode, int level) const;
    /// The record of the course the level was last ridden on (this launch or an earlier one):
    /// what the level lists show, a changed level's old best until it is ridden again.
    const RideRecord* lastSeen(Engine& engine, const std::string& mode, int level);
    /// Notes the course a level has in this run's content.
    void noteCourse(Engine& engine, const RecordKey& key);

  private:
    RecordStore& store();
    // A write failed: no more records this run, said at once.
    void stopAfter(Engine& engine, const RecordStoreError& e);

    std::unique_ptr<RecordStore> store_;
    bool off_ = false;
    std::string why_;
    bool said_ = false;
    std::map<std::pair<std::string, int>, std::string> courses_;
};

}  // namespace ts
