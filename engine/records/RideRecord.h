#pragma once
// One level's record as the record store keeps it, and the key it is kept under.
#include <cstdint>
#include <string>

namespace ts {

/// A level of a riding mode as its course stands: records of another course are never compared.
struct RecordKey {
    /// The mode's scene name ("LevelMode").
    std::string mode;
    /// 0-based level of the mode; 0 for a mode with one ride.
    int level = 0;
    /// Content hash of the level's course, as hex text.
    std::string course;

    bool operator==(const RecordKey&) const = default;
};

/// The best of a level's completed rides.
struct RideRecord {
    /// Physics steps of the fastest completed ride (0.02 s of scaled time each).
    std::int64_t bestSteps = 0;
    /// The best medal won (0 none, 1 bronze, 2 silver, 3 gold).
    int medal = 0;
    /// The highest stunt count of a completed ride.
    int bestStunts = 0;
    /// Completed rides, fastest or not.
    int completions = 0;
    /// The fastest ride's recording, in the replay file format.
    std::string ride;

    bool operator==(const RideRecord&) const = default;
};

}  // namespace ts
