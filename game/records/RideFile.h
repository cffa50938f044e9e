#pragma once
// A recorded ride: the riding input of every physics step from the first one the rider could ride
// to the finish, and the bicycle's pose at each, in the versioned replay format that
// docs/replay-format.md describes. The inputs replay the ride exactly; the poses draw its ghost,
// in the looks of the bicycle and rider it was ridden with.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace ts {

class RideFile {
  public:
    /// A file or a blob that is not a ride this build can read; the message says why.
    class Error : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };
    /// The format version this build writes; it reads this one and every earlier one.
    static constexpr std::uint16_t kVersion = 3;
    /// The first version that carries checkpoint splits (earlier rides have none).
    static constexpr std::uint16_t kFirstWithSplits = 2;
    /// The first version that says which bicycle and rider looks rode it.
    static constexpr std::uint16_t kFirstWithLooks = 3;
    /// A split of a checkpoint the ride never passed.
    static constexpr std::int64_t kNotPassed = -1;
    /// A look the ride does not say (a ride recorded before looks were kept, or none shown).
    static constexpr int kUnknownLook = -1;

    /// One physics step of the ride.
    struct Step {
        /// The control hub's input the bicycle rode the step with, bit for bit.
        float vertical = 0;
        float horizontal = 0;
        /// The reverse switch.
        bool reversed = false;
        /// Whether the step counts towards the ride time (no full-screen ad covered it).
        bool counted = true;
        /// Pose of the bicycle's object at the start of the step, to about a millimetre.
        Vec3 position;
        Quat rotation;
    };

    /// Reads the format; throws Error.
    static RideFile decode(std::string_view bytes);
    /// Reads a file; throws Error naming the file.
    static RideFile load(const std::filesystem::path& file);
    /// The ride in the format.
    std::string encode() const;
    /// Writes the file whole or not at all; throws Error naming the file.
    void save(const std::filesystem::path& file) const { write(file, encode()); }
    /// Writes encoded `bytes` as a ride file, whole or not at all; throws Error naming the file.
    static void write(const std::filesystem::path& file, std::string_view bytes);
    /// Steps that count towards the ride time.
    std::int64_t countedSteps() const;

    /// The mode's scene name and level the ride was ridden on, and that level's course hash.
    std::string mode;
    int level = 0;
    std::string course;
    std::vector<Step> steps;
    /// Counted steps of the ride when it passed each checkpoint of the course, in the order the
    /// gates stand along the route; kNotPassed for one it missed. Empty for a ride recorded
    /// before splits were kept.
    std::vector<std::int64_t> splits;
    /// Which of the riding bicycle's bicycle and rider looks (in scene order) were shown while
    /// it was ridden, 0 to 254; kUnknownLook when not known.
    int bicycleLook = kUnknownLook;
    int riderLook = kUnknownLook;
};

}  // namespace ts
