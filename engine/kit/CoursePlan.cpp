/*
 * Reads feature and route text into a plan of profile points, marks and route points. Each feature
 * is split into words, checked for its exact form and passed to a builder, which keeps a current
 * distance and ground height and appends points or marks there. The order of the features
 * therefore decides where everything lies. Once they are all read, the run-out is added and the
 * route is traced separately into the same plan. An entry that does not fit adds an error with its
 * zero-based index and leaves the position untouched.
 */
#include "engine/kit/CoursePlan.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <sstream>

#include "engine/core/Angles.h"
#include "engine/physics/TrackProfile.h"

namespace ts {
namespace {

// A sheer face still needs a run for the profile: points stand at least 2 cm apart.
constexpr float kSheer = 0.05f;
constexpr float kBumpLength = 1.6f;
// Longest straight piece of a curved slope or turn.
constexpr float kPiece = 0.5f;
// Longest straight piece, in metres, that a turn of the route is cut into.
constexpr float kRoutePiece = 2;
// Largest size of any number in the text, whether length, height or angle, in either direction.
constexpr float kLongest = 2000;

// One entry split at white space. Blank text gives no words, so callers check for that before
// reading the first.
struct Words {
    std::vector<std::string> w;
    explicit Words(const std::string& text) {
        std::istringstream in(text);
        for (std::string s; in >> s;) w.push_back(s);
    }
    // The number at word i, or nothing if the word is absent, not finite, too large or not a
    // number from end to end.
    std::optional<float> number(std::size_t i) const {
        if (i >= w.size()) return std::nullopt;
        try {
            std::size_t used = 0;
            // stof stops at the first character it cannot use, so "3m" would read as 3; comparing
            // used with the word's length rejects it. It throws for words such as "over", which is
            // caught below.
            const float v = std::stof(w[i], &used);
            if (used != w[i].size() || !std::isfinite(v) || std::abs(v) > kLongest)
                return std::nullopt;
            return v;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    // "H over L" from word i on.
    bool over(std::size_t i) const { return w.size() == i + 3 && w[i + 1] == "over"; }
};

// Holds the position while features are read. Shapes add to the current ground height, and only
// ramp() and step() change that height for what follows.
class Builder {
  public:
    CoursePlan plan;

    // The lead-in also guarantees a last point, which point() reads without checking.
    Builder() {
        plan.profile.push_back({-CoursePlan::kLeadIn, 0});
        plan.profile.push_back({0, 0});
    }
    // Ground shaped by `shape` (0..1 -> height above the base) over `run` metres.
    template <class F>
    void curve(float run, F shape, int pieces) {
        // The start is fixed for the whole curve and its point already exists, so the loop begins
        // at 1.
        const float d0 = at_;
        for (int i = 1; i <= pieces; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(pieces);
            point(d0 + run * u, base_ + shape(u));
        }
        at_ = d0 + run;
    }
    // Pieces of at most half a metre, but never fewer than four: 10 m gives 20, 1 m gives 4.
    static int piecesFor(float run) {
        return std::max(4, static_cast<int>(std::ceil(run / kPiece)));
    }
    void flat(float run) {
        at_ += run;
        point(at_, base_);
    }
    // The square starts level and is steepest at the lip: 1 m over 2.5 m leaves at a slope of 2 *
    // 1 / 2.5 = 0.8.
    void kicker(float height, float run) {
        curve(
            run, [height](float u) { return height * u * u; }, piecesFor(run));
        // The ground height was never raised, so a step of 0 drops from the lip back to it and
        // adds 5 cm to the distance.
        step(0);
    }
    // A full cosine wave: 0 at both ends, the whole height at the middle, and level where it joins
    // its neighbours.
    void hill(float height, float run) {
        curve(
            run, [height](float u) { return height * (1 - std::cos(2 * kPi * u)) / 2; },
            piecesFor(run) + 4);
    }
    // Half a cosine wave, level at both ends. The base is raised only afterwards, because curve()
    // adds it to each point and would otherwise count the height twice.
    void ramp(float height, float run) {
        curve(
            run, [height](float u) { return height * (1 - std::cos(kPi * u)) / 2; },
            piecesFor(run));
        base_ += height;
    }
    // Straight down (or up) to the base raised by `height`.
    void step(float height) {
        at_ += kSheer;
        base_ += height;
        point(at_, base_);
    }
    // Both walls lie inside the run: a gap of 3 at distance 10 has its floor from 10.05 to 12.95
    // and is back at ground height at 13.
    void gap(float run) {
        point(at_ + kSheer, base_ - CoursePlan::kGapDepth);
        point(at_ + run - kSheer, base_ - CoursePlan::kGapDepth);
        at_ += run;
        point(at_, base_);
    }
    // Takes the position reached so far and uses no distance, so several marks in a row share one
    // spot.
    void mark(CoursePlan::Mark::Kind kind, float lift = 0, std::string path = {}) {
        plan.marks.push_back({kind, at_, base_, lift, std::move(path)});
    }
    // Called once after the last feature: length is stored before the run-out, which it leaves
    // out.
    void finish() {
        plan.length = at_;
        point(at_ + CoursePlan::kRunOut, base_);
    }

  private:
    // Keeps distances strictly rising. A point too close to the last is moved on, while at_ keeps
    // its own value.
    void point(float d, float h) {
        if (d - plan.profile.back().distance < 0.02f) d = plan.profile.back().distance + 0.02f;
        plan.profile.push_back({d, h});
    }
    float at_ = 0;
    float base_ = 0;
};

// Traces the route on the ground plane, starting at the origin and heading along +z.
void route(CoursePlan& plan, const std::vector<std::string>& route) {
    Vec3 p{0, 0, 0};
    float heading = 0;  // radians from +z towards +x
    plan.path.push_back(p);
    auto advance = [&](float run) {
        p = p + Vec3{std::sin(heading), 0, std::cos(heading)} * run;
        plan.path.push_back(p);
    };
    for (std::size_t i = 0; i < route.size(); ++i) {
        const Words w(route[i]);
        const std::string kind = w.w.empty() ? "" : w.w[0];
        auto bad = [&](const char* why) {
            plan.errors.push_back(fmt::format("route {} \"{}\": {}", i, route[i], why));
        };
        if (kind == "straight") {
            const auto l = w.number(1);
            if (w.w.size() != 2 || !l || *l <= 0) {
                bad("expects straight L");
                continue;
            }
            advance(*l);
        } else if (kind == "left" || kind == "right") {
            const auto a = w.number(1), l = w.number(3);
            if (!w.over(1) || !a || !l || *l <= 0) {
                bad("expects left|right A over L");
                continue;
            }
            // A turn of 90 over 10 becomes 5 pieces, each 2 m long and turning 18 degrees; even a
            // short turn gets two.
            const int pieces = std::max(2, static_cast<int>(std::ceil(*l / kRoutePiece)));
            const float turn = (kind == "right" ? 1.f : -1.f) * *a * kPi / 180;
            const float run = *l / static_cast<float>(pieces);
            for (int k = 0; k < pieces; ++k) {
                // Turned before each advance, so the last piece already runs in the final
                // direction and the next entry continues from it.
                heading += turn / static_cast<float>(pieces);
                advance(run);
            }
        } else {
            bad("unknown kind (straight, left, right)");
        }
    }
    // A lone starting point gives no direction, so a route with no usable entry is left empty.
    if (plan.path.size() < 2) plan.path.clear();
}

}  // namespace

CoursePlan CoursePlan::read(const std::vector<std::string>& features,
                            const std::vector<std::string>& routeText) {
    Builder b;
    using K = Mark::Kind;
    for (std::size_t i = 0; i < features.size(); ++i) {
        const Words w(features[i]);
        const std::string kind = w.w.empty() ? "" : w.w[0];
        // Read up front for all kinds; a word that is missing or no number simply stays empty
        // until a branch asks for it.
        const auto n1 = w.number(1), n2 = w.number(2), n3 = w.number(3);
        auto bad = [&](const std::string& why) {
            b.plan.errors.push_back(fmt::format("feature {} \"{}\": {}", i, features[i], why));
        };
        auto positive = [](std::optional<float> v) { return v && *v > 0; };
        const std::size_t words = w.w.size();
        if (kind == "flat") {
            if (words == 2 && positive(n1))
                b.flat(*n1);
            else
                bad("expects flat L");
        } else if (kind == "kicker") {
            // Without a length, the kicker is 2.5 times as long as high but at least 1.5 m: 1 m
            // high gives 2.5, 0.4 m gives 1.5.
            if (words == 2 && positive(n1))
                b.kicker(*n1, std::max(1.5f, 2.5f * *n1));
            else if (w.over(1) && positive(n1) && positive(n3))
                b.kicker(*n1, *n3);
            else
                bad("expects kicker H [over L]");
        } else if (kind == "hill" || kind == "ramp") {
            // The height may be negative or zero here; only the length must be positive.
            if (w.over(1) && n1 && positive(n3)) {
                if (kind == "hill")
                    b.hill(*n1, *n3);
                else
                    b.ramp(*n1, *n3);
            } else {
                bad("expects " + kind + " H over L");
            }
        } else if (kind == "step" || kind == "drop") {
            if (words == 2 && n1)
                b.step(kind == "drop" ? -*n1 : *n1);
            else
                bad("expects " + kind + " H");
        } else if (kind == "gap") {
            // The walls take 5 cm each, so the limit leaves more than 10 cm of floor between them.
            if (words == 2 && n1 && *n1 > 0.2f)
                b.gap(*n1);
            else
                bad("expects gap L (more than 0.2)");
        } else if (kind == "bumps") {
            // N is cut to a whole number, so 2.7 gives two bumps.
            if (words == 3 && n1 && *n1 >= 1 && *n1 <= 100 && n2) {
                for (int k = 0; k < static_cast<int>(*n1); ++k) b.hill(*n2, kBumpLength);
            } else {
                bad("expects bumps N H");
            }
        } else if (kind == "coin") {
            if (words == 1)
                b.mark(K::coin, 1);
            else if (words == 2 && n1)
                b.mark(K::coin, *n1);
            else
                bad("expects coin [H]");
        } else if (kind == "place") {
            // Words are split at spaces, so a path cannot contain one.
            if (words == 2)
                b.mark(K::place, 0, w.w[1]);
            else if (words == 3 && n2)
                b.mark(K::place, *n2, w.w[1]);
            else
                bad("expects place PATH [H]");
        } else if (kind == "finish" && words == 2 && n1) {
            // Only a finish with a height is taken here; a bare one falls through to the next
            // branch and gets a lift of 0.
            b.mark(K::finish, *n1);
        } else if (kind == "barrier" || kind == "checkpoint" || kind == "finish") {
            if (words != 1)
                bad("takes no numbers");
            else
                b.mark(kind == "barrier"      ? K::barrier
                       : kind == "checkpoint" ? K::checkpoint
                                              : K::finish);
        } else {
            bad("unknown kind");
        }
    }
    // Has to come before the plan is moved out, as it still adds the last point and the length.
    b.finish();
    CoursePlan plan = std::move(b.plan);
    route(plan, routeText);
    return plan;
}

// Works for any distance, not just at the marks, which already carry their ground height.
float CoursePlan::groundAt(float distance) const {
    return heightAlong(profile, distance);
}

}  // namespace ts
