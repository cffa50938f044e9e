/*
 * Turns a ride into compact bytes and back, and moves those bytes to and from disk. The layout is
 * magic, version, mode, level, course, step count, steps, splits, two look bytes, then a CRC-32 of
 * everything before it; numbers go low byte first. Steps are stored as changes: input when its
 * bits differ from the step before, position as millimetres from where the reader stands. encode
 * and decode thus carry the same running state and must change together, field for field, with
 * decode still branching on the older versions.
 */
#include "game/records/RideFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <optional>
#include <system_error>

namespace ts {
namespace {

constexpr std::string_view kMagic = "TSRIDE";
// Longest mode name or course hash the format carries (one length byte).
constexpr std::size_t kMostText = 255;
constexpr float kMillimetre = 0.001f;
constexpr float kQuatScale = 32767.f;
// Most gates a ride file carries splits of (one count byte), and a gate not passed.
constexpr std::size_t kMostSplits = 255;
// As an unsigned number this is above any real count, so decode must test for it before comparing
// with the ride's length.
constexpr std::uint32_t kSplitNotPassed = 0xffffffffu;
// A look position as its byte: 255 stands for one not known.
constexpr std::uint8_t kLookUnknown = 0xffu;

// Looks 0 to 254 keep their number; a negative one, or 255 and up, becomes 255 and reads back as
// kUnknownLook.
std::uint8_t lookByte(int look) {
    return look < 0 || look >= kLookUnknown ? kLookUnknown : static_cast<std::uint8_t>(look);
}

int lookOf(std::uint8_t byte) {
    return byte == kLookUnknown ? RideFile::kUnknownLook : byte;
}

// The low five bits of a step's first byte. A counted first step with zero input and no rotation
// gives 8 + 16 = 24; the same step with y as the largest rotation component adds 2 << 5, giving
// 88.
enum StepFlag : std::uint8_t {
    kVerticalChanged = 1,
    kHorizontalChanged = 2,
    kReversed = 4,
    kCounted = 8,
    kAbsolutePose = 16,
};
// Bits 5 and 6 say which component of the rotation was left out; bit 7 is unused.
constexpr int kLargestShift = 5;
// The five flags (31) plus the two rotation bits (96); a byte with bit 7 set is refused by decode.
constexpr std::uint8_t kKnownFlags = 127;

// Bit by bit, low bit first. `0u - (crc & 1u)` is all ones when the low bit is set and zero
// otherwise, so the constant is mixed in without a branch.
std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (char c : bytes) {
        crc ^= static_cast<std::uint8_t>(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

class Writer {
  public:
    template <class T>
    void put(T v) {
        using U = std::make_unsigned_t<T>;
        // Going through the unsigned type makes the shifts well defined for negative values: an
        // int16 of -2 is written as the bytes FE FF on every host.
        const auto u = static_cast<U>(v);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            out_.push_back(static_cast<char>((u >> (8 * i)) & 0xffu));
    }
    void putFloat(float f) { put(std::bit_cast<std::uint32_t>(f)); }
    void putText(std::string_view s) {
        // The length must fit one byte: 256 characters would be announced as 0 and the reader
        // would lose its place. encode cuts its texts to kMostText first.
        put(static_cast<std::uint8_t>(s.size()));
        out_.append(s);
    }
    std::string& bytes() { return out_; }

  private:
    std::string out_;
};

// Reads in the order Writer wrote. It holds only a view, so the bytes must outlive it. Every read
// calls need() first, which keeps at_ within the input and left() from wrapping below zero.
class Reader {
  public:
    explicit Reader(std::string_view in) : in_(in) {}
    template <class T>
    T get() {
        need(sizeof(T));
        using U = std::make_unsigned_t<T>;
        U u = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            u = static_cast<U>(
                u |
                static_cast<U>(static_cast<U>(static_cast<std::uint8_t>(in_[at_ + i])) << (8 * i)));
        at_ += sizeof(T);
        return static_cast<T>(u);
    }
    float getFloat() { return std::bit_cast<float>(get<std::uint32_t>()); }
    std::string getText() {
        const auto n = get<std::uint8_t>();
        // The length byte comes from the file, so it is checked before the text is taken.
        need(n);
        std::string s(in_.substr(at_, n));
        at_ += n;
        return s;
    }
    std::size_t left() const { return in_.size() - at_; }

  private:
    void need(std::size_t n) const {
        if (left() < n) throw RideFile::Error("damaged (it ends in the middle of a step)");
    }
    std::string_view in_;
    std::size_t at_ = 0;
};

// The quaternion and its negative are one rotation, and its length is 1: with the largest
// component left out (and made positive), the other three say it all, each within +-1/sqrt(2).
struct PackedRotation {
    std::uint8_t largest = 0;
    std::array<std::int16_t, 3> rest{};
};

PackedRotation packRotation(Quat q) {
    // The +-1/sqrt(2) bound on the other three components holds only at length 1.
    q = q.normalized();
    float c[4] = {q.w, q.x, q.y, q.z};
    std::uint8_t largest = 0;
    // The strict comparison lets the earlier component win a tie.
    for (std::uint8_t i = 1; i < 4; ++i)
        if (std::abs(c[i]) > std::abs(c[largest])) largest = i;
    // Flipping all signs when the largest is negative leaves the rotation as it was and lets the
    // reader take the left-out component as positive.
    const float sign = c[largest] < 0 ? -1.f : 1.f;
    PackedRotation p{largest, {}};
    // The factor sqrt(2) spreads the possible range over the full 16 bits, and the clamp takes up
    // float rounding at its ends. A turn of 60 degrees about y has w = 0.866 and y = 0.5: w is
    // left out, and y is stored as 0.5 * 1.41421 * 32767, rounded to 23170.
    for (std::size_t i = 0, k = 0; i < 4; ++i)
        if (i != largest)
            p.rest[k++] = static_cast<std::int16_t>(std::lround(
                std::clamp(c[i] * sign * std::numbers::sqrt2_v<float>, -1.f, 1.f) * kQuatScale));
    return p;
}

Quat unpackRotation(const PackedRotation& p) {
    float c[4] = {};
    float sum = 0;
    for (std::size_t i = 0, k = 0; i < 4; ++i)
        if (i != p.largest) {
            c[i] = static_cast<float>(p.rest[k++]) / kQuatScale / std::numbers::sqrt2_v<float>;
            sum += c[i] * c[i];
        }
    // Rounding, or odd stored values, can bring the sum above 1; the max avoids the root of a
    // negative number, which would be NaN. For the 60 degree turn this gives sqrt(1 - 0.25) =
    // 0.866 back.
    c[p.largest] = std::sqrt(std::max(0.f, 1 - sum));
    return Quat{c[0], c[1], c[2], c[3]}.normalized();
}

// Used by both encode and decode, so the writer's idea of the reader's position comes from the
// same arithmetic.
Vec3 moved(Vec3 from, const std::array<std::int16_t, 3>& mm) {
    return from +
           Vec3{static_cast<float>(mm[0]), static_cast<float>(mm[1]), static_cast<float>(mm[2])} *
               kMillimetre;
}

// Millimetre steps from `from` to `to`, when each fits the format's 16 bits.
std::optional<std::array<std::int16_t, 3>> delta(Vec3 from, Vec3 to) {
    std::array<std::int16_t, 3> out{};
    const float d[3] = {to.x - from.x, to.y - from.y, to.z - from.z};
    for (std::size_t i = 0; i < 3; ++i) {
        const float mm = std::round(d[i] / kMillimetre);
        // Tested before the cast, which is undefined for NaN or a value out of range. The limit is
        // 32.767 m on each axis in one step; beyond it encode writes an absolute pose.
        if (!std::isfinite(mm) || std::abs(mm) > 32767.f) return std::nullopt;
        out[i] = static_cast<std::int16_t>(mm);
    }
    return out;
}

}  // namespace

std::string RideFile::encode() const {
    Writer w;
    w.bytes().append(kMagic);
    w.put(kVersion);
    w.putText(mode.substr(0, kMostText));
    w.put(static_cast<std::int32_t>(level));
    w.putText(course.substr(0, kMostText));
    w.put(static_cast<std::uint32_t>(steps.size()));
    // Both sides start from zero input, so a first step with zero input stores neither value.
    float vertical = 0, horizontal = 0;
    std::optional<Vec3> at;  // where the reader will have the bicycle, to the millimetre
    for (const Step& s : steps) {
        std::uint8_t flags = 0;
        // Bits are compared, not values: -0 equals 0 as a float yet must replay as -0, and an
        // unchanged NaN would never compare equal.
        if (std::bit_cast<std::uint32_t>(s.vertical) != std::bit_cast<std::uint32_t>(vertical))
            flags |= kVerticalChanged;
        if (std::bit_cast<std::uint32_t>(s.horizontal) != std::bit_cast<std::uint32_t>(horizontal))
            flags |= kHorizontalChanged;
        if (s.reversed) flags |= kReversed;
        if (s.counted) flags |= kCounted;
        // Measured from the reader's position, not from the previous step's, so rounding does not
        // add up. Moving 0.4 mm a step from 0, the first delta is 0 and the second, 0.8 mm from
        // where the reader still stands, is 1. Measured step to step, both would round to 0 and
        // the ghost would stay put.
        const auto mm = at ? delta(*at, s.position) : std::nullopt;
        if (!mm) flags |= kAbsolutePose;
        const PackedRotation rotation = packRotation(s.rotation);
        flags = static_cast<std::uint8_t>(flags | (rotation.largest << kLargestShift));
        w.put(flags);
        // The assignment inside the call also moves the running value on for the next step's
        // comparison.
        if (flags & kVerticalChanged) w.putFloat(vertical = s.vertical);
        if (flags & kHorizontalChanged) w.putFloat(horizontal = s.horizontal);
        if (mm) {
            for (std::int16_t v : *mm) w.put(v);
            at = moved(*at, *mm);
        } else {
            w.putFloat(s.position.x);
            w.putFloat(s.position.y);
            w.putFloat(s.position.z);
            at = s.position;
        }
        for (std::int16_t v : rotation.rest) w.put(v);
    }
    const std::size_t gates = std::min(splits.size(), kMostSplits);
    w.put(static_cast<std::uint8_t>(gates));
    for (std::size_t i = 0; i < gates; ++i)
        w.put(splits[i] < 0 || splits[i] >= kSplitNotPassed
                  ? kSplitNotPassed
                  : static_cast<std::uint32_t>(splits[i]));
    w.put(lookByte(bicycleLook));
    w.put(lookByte(riderLook));
    // The checksum is worked out before its own four bytes are appended, so it covers the magic
    // through the looks.
    w.put(crc32(w.bytes()));
    // bytes() returns a reference, so without the move the whole ride would be copied.
    return std::move(w.bytes());
}

RideFile RideFile::decode(std::string_view bytes) {
    if (bytes.size() < kMagic.size() + 2 || bytes.substr(0, kMagic.size()) != kMagic)
        throw Error("not a ride file");
    // The version is judged before the checksum, so a file of a newer format is reported as such
    // and not as damaged.
    Reader header(bytes.substr(kMagic.size()));
    const auto version = header.get<std::uint16_t>();
    if (version < 1 || version > kVersion)
        throw Error(
            fmt::format("a ride file of format version {}; this build reads versions 1 to {}",
                        version, kVersion));
    // Room for the magic, version and checksum, 12 bytes; a shorter input would leave the tail
    // overlapping the header.
    if (bytes.size() < kMagic.size() + 2 + 4) throw Error("damaged (it ends early)");
    const std::string_view body = bytes.substr(0, bytes.size() - 4);
    Reader tail(bytes.substr(body.size()));
    if (tail.get<std::uint32_t>() != crc32(body)) throw Error("damaged (its checksum is wrong)");

    Reader r(body.substr(kMagic.size() + 2));
    RideFile ride;
    ride.mode = r.getText();
    ride.level = r.get<std::int32_t>();
    ride.course = r.getText();
    const auto count = r.get<std::uint32_t>();
    // Each step takes at least 13 bytes, so a count the rest cannot hold is damage, not a size
    // to reserve.
    if (count > r.left() / 13) throw Error("damaged (more steps than bytes)");
    ride.steps.reserve(count);
    float vertical = 0, horizontal = 0;
    std::optional<Vec3> at;
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto flags = r.get<std::uint8_t>();
        if (flags & ~kKnownFlags) throw Error(fmt::format("damaged (step {} is unreadable)", i));
        // A position delta needs a position to start from, so the first step must carry an
        // absolute pose.
        if (!(flags & kAbsolutePose) && !at)
            throw Error("damaged (the first step has no starting pose)");
        Step s;
        // An input without its flag keeps the value of the step before, as encode assumed.
        if (flags & kVerticalChanged) vertical = r.getFloat();
        if (flags & kHorizontalChanged) horizontal = r.getFloat();
        s.vertical = vertical;
        s.horizontal = horizontal;
        s.reversed = flags & kReversed;
        s.counted = flags & kCounted;
        if (flags & kAbsolutePose) {
            const float x = r.getFloat(), y = r.getFloat(), z = r.getFloat();
            at = Vec3{x, y, z};
        } else {
            std::array<std::int16_t, 3> mm{};
            for (auto& v : mm) v = r.get<std::int16_t>();
            at = moved(*at, mm);
        }
        s.position = *at;
        PackedRotation q;
        // Two bits give 0 to 3, so the index always fits the four components.
        q.largest = static_cast<std::uint8_t>((flags >> kLargestShift) & 3u);
        for (auto& v : q.rest) v = r.get<std::int16_t>();
        s.rotation = unpackRotation(q);
        ride.steps.push_back(s);
    }
    if (version >= kFirstWithSplits) {
        const auto gates = r.get<std::uint8_t>();
        // Needs the steps already read, since it counts them.
        const std::int64_t counted = ride.countedSteps();
        for (std::uint8_t i = 0; i < gates; ++i) {
            const auto passed = r.get<std::uint32_t>();
            // A split equal to the count is accepted: that gate was passed with the last counted
            // step.
            if (passed != kSplitNotPassed && passed > counted)
                throw Error(fmt::format("damaged (checkpoint {} is passed after the finish)", i));
            ride.splits.push_back(passed == kSplitNotPassed ? kNotPassed : passed);
        }
    }
    if (version >= kFirstWithLooks) {
        ride.bicycleLook = lookOf(r.get<std::uint8_t>());
        ride.riderLook = lookOf(r.get<std::uint8_t>());
    }
    // Checked for every version: a version 1 body must end with its steps, a version 2 body with
    // its splits.
    if (r.left() != 0) throw Error("damaged (bytes after the last step)");
    return ride;
}

RideFile RideFile::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw Error(fmt::format("{}: cannot be read ({})", file.string(), std::strerror(errno)));
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Opening can succeed and reading still fail; without this test the shortened bytes would be
    // reported as a damaged ride.
    if (in.bad()) throw Error(fmt::format("{}: cannot be read", file.string()));
    try {
        return decode(bytes);
    } catch (const Error& e) {
        // decode does not know the path, so its message is wrapped here with the file in front.
        throw Error(fmt::format("{}: {}", file.string(), e.what()));
    }
}

void RideFile::write(const std::filesystem::path& file, std::string_view bytes) {
    // Written beside and moved over, so an interrupted export never leaves half a ride.
    std::filesystem::path part = file;
    // Appended to the full name, so the part file lies in the same folder and the rename need not
    // cross file systems.
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushed before the test, as a full disk may show only once the buffer is written out.
        // The stream then closes at the end of the block, ahead of the rename.
        out.flush();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(part, ec);
            throw Error(fmt::format("{}: cannot be written", file.string()));
        }
    }
    std::error_code ec;
    std::filesystem::rename(part, file, ec);
    if (ec) {
        std::filesystem::remove(part, ec);
        throw Error(fmt::format("{}: cannot be written ({})", file.string(), ec.message()));
    }
}

std::int64_t RideFile::countedSteps() const {
    std::int64_t n = 0;
    // A bool adds as 0 or 1.
    for (const Step& s : steps) n += s.counted;
    return n;
}

}  // namespace ts
