#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "game/records/RideFile.h"

namespace ts {
namespace {

// A ride with the inputs a bot writes (a new lean every step), a crash put-back far behind and
// a turn of the frame.
RideFile sampleRide() {
    RideFile ride;
    ride.mode = "ChallangeMode";
    ride.level = 4;
    ride.course = "9f86d081884c7d65";
    for (int i = 0; i < 600; ++i) {
        RideFile::Step s;
        s.vertical = i < 400 ? 1.f : 0.25f;
        s.horizontal = std::sin(static_cast<float>(i) * 0.37f) * 0.8f;
        s.reversed = i >= 550;
        s.counted = i < 100 || i >= 160;
        const float along = i < 300 ? 0.16f * static_cast<float>(i) : 12.f;  // put back at 300
        s.position = {0.01f * static_cast<float>(i), 0.5f + std::sin(along), along};
        s.rotation = Quat::fromEuler({static_cast<float>(i) * 0.9f, 10.f, 3.f});
        ride.steps.push_back(s);
    }
    ride.splits = {80, RideFile::kNotPassed, 431};
    ride.bicycleLook = 2;
    ride.riderLook = 0;
    return ride;
}

// The bytes a string of hex digits spells, two digits a byte: rides stored by earlier builds.
std::string bytesOfHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

bool sameRotation(Quat a, Quat b) {
    const float d = std::abs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z);
    return d > 1 - 1e-6f;
}

TEST(RideFile, InputsComeBackBitForBitAndPosesToTheMillimetre) {
    const RideFile ride = sampleRide();
    const RideFile back = RideFile::decode(ride.encode());
    EXPECT_EQ(back.mode, ride.mode);
    EXPECT_EQ(back.level, ride.level);
    EXPECT_EQ(back.course, ride.course);
    ASSERT_EQ(back.steps.size(), ride.steps.size());
    EXPECT_EQ(back.countedSteps(), 540);
    EXPECT_EQ(back.splits, ride.splits);
    EXPECT_EQ(back.bicycleLook, 2);
    EXPECT_EQ(back.riderLook, 0);
    for (std::size_t i = 0; i < ride.steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const auto& a = ride.steps[i];
        const auto& b = back.steps[i];
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a.vertical),
                  std::bit_cast<std::uint32_t>(b.vertical));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a.horizontal),
                  std::bit_cast<std::uint32_t>(b.horizontal));
        EXPECT_EQ(a.reversed, b.reversed);
        EXPECT_EQ(a.counted, b.counted);
        // The error stays within half a millimetre: it never accumulates over the ride.
        EXPECT_LE((a.position - b.position).length(), 0.0009f);
        EXPECT_TRUE(sameRotation(a.rotation, b.rotation));
    }
}

TEST(RideFile, RefusesWhatItCannotRead) {
    const std::string good = sampleRide().encode();
    std::string laterVersion = good;
    laterVersion[6] = 4;
    std::string noVersion = good;
    noVersion[6] = 0;
    RideFile late = sampleRide();
    late.splits = {541};  // passed after the finish: only damage writes that
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"text", "LevelMode:3 17.42\n", "not a ride file"},
        {"empty", "", "not a ride file"},
        {"later version", laterVersion, "format version 4; this build reads versions 1 to 3"},
        {"version 0", noVersion, "format version 0"},
        {"split after the finish", late.encode(), "checkpoint 0 is passed after the finish"},
        {"flipped bit", flipped, "checksum"},
        {"cut short", good.substr(0, good.size() - 40), "damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            RideFile::decode(c.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const RideFile::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

// Four steps written by the first version of the format, which kept no splits: a best ride
// stored by an earlier build must still race as a ghost and replay.
TEST(RideFile, AFirstVersionRideStillReadsWithoutSplits) {
    const std::string hex =
        "54535249444501000d4368616c6c616e67654d6f646504000000103966383664303831383834633764363504"
        "000000190000803f000000000000003f000000006a00c50fb8040a211e943e0a009f00a000d401bc0f99040"
        "21b180a3f0a009c00a0003f03b20f79040e6870373f0a009300a000a904a80f590452b5ffd2";
    const RideFile old = RideFile::decode(bytesOfHex(hex));
    const RideFile now = sampleRide();
    EXPECT_EQ(old.mode, now.mode);
    EXPECT_EQ(old.course, now.course);
    ASSERT_EQ(old.steps.size(), 4u);
    EXPECT_EQ(old.countedSteps(), 3);
    EXPECT_TRUE(old.steps[3].reversed);
    for (std::size_t i = 0; i < old.steps.size(); ++i)
        EXPECT_LE((old.steps[i].position - now.steps[i].position).length(), 0.0009f) << i;
    EXPECT_TRUE(old.splits.empty());
    // Written again, it is a ride of this build's version.
    EXPECT_EQ(static_cast<unsigned char>(old.encode()[6]), RideFile::kVersion);
}

// Four steps and a split written by the second version of the format, which did not say which
// looks rode: the best rides stored before must still race as ghosts, in the player's own looks.
TEST(RideFile, ASecondVersionRideReadsWithItsSplitsAndNoLooks) {
    const std::string hex =
        "54535249444502000d5368656c6c47616d65706c617902000000103031323334353637383961626364656604"
        "000000110000803f000000000000003f000040400000000000000800000000c800d7fc000000000a000000bf"
        "00000000c800aff9000000000a0000000000000000c80087f6000000000102000000ee61881e";
    const RideFile old = RideFile::decode(bytesOfHex(hex));
    EXPECT_EQ(old.mode, "ShellGameplay");
    ASSERT_EQ(old.steps.size(), 4u);
    EXPECT_EQ(old.steps[2].horizontal, -0.5f);
    EXPECT_EQ(old.splits, std::vector<std::int64_t>{2});
    EXPECT_EQ(old.bicycleLook, RideFile::kUnknownLook);
    EXPECT_EQ(old.riderLook, RideFile::kUnknownLook);
}

TEST(RideFile, ALookTheFormatCannotHoldIsWrittenAsUnknown) {
    for (const int look : {RideFile::kUnknownLook, -7, 255, 1000}) {
        RideFile ride = sampleRide();
        ride.bicycleLook = look;
        ride.riderLook = 254;
        const RideFile back = RideFile::decode(ride.encode());
        EXPECT_EQ(back.bicycleLook, RideFile::kUnknownLook) << look;
        EXPECT_EQ(back.riderLook, 254);
    }
}

TEST(RideFile, SavedFileLoadsAndAMissingOneNamesItsPath) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("trailspin-ride-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const RideFile ride = sampleRide();
    ride.save(dir / "best.ride");
    const RideFile back = RideFile::load(dir / "best.ride");
    EXPECT_EQ(back.steps.size(), ride.steps.size());
    EXPECT_TRUE(RideFile::decode(ride.encode()).steps.back().position ==
                back.steps.back().position);
    EXPECT_FALSE(std::filesystem::exists(dir / "best.ride.part"));
    try {
        RideFile::load(dir / "missing.ride");
        ADD_FAILURE() << "a missing file loaded";
    } catch (const RideFile::Error& e) {
        EXPECT_NE(std::string(e.what()).find("missing.ride"), std::string::npos);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ts
