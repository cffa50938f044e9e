#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ModeSceneFixture.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Particles.h"
#include "engine/ui/Canvas.h"

namespace ts::test {
namespace {

enum class Trigger { Finish, Fail, AdvFail, Coin, Pickup, Watch };
enum class Body { Bicycle, Stone };

const char* name(Trigger t) {
    switch (t) {
        case Trigger::Finish:
            return "finish";
        case Trigger::Fail:
            return "fail";
        case Trigger::AdvFail:
            return "advfail";
        case Trigger::Coin:
            return "collectable";
        case Trigger::Pickup:
            return "particle";
        case Trigger::Watch:
            return "watch";
    }
    return "?";
}

// What one contact leaves behind at the end of its frame.
struct Outcome {
    std::vector<std::string> lines;  // the triggers' own log lines
    int panel = -1;                  // the end panel showing
    bool paused = false;
    bool controls = true;  // the controls canvas still enabled
    bool triggerGone = false;
    int score = 0;             // score, or the adventure counter
    int coins = 0;             // "NumberOfCoins"
    double timeScale = 1;      // at the end of the frame
    bool celebration = false;  // the finish's effect active
    bool silenced = false;     // the trigger's sound switched off
    std::size_t coinSounds = 0;
    float extraTime = 0;  // added to the countdown beyond the frame's own step

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    os << "{lines:";
    for (auto& l : o.lines) os << " [" << l << "]";
    return os << " panel:" << o.panel << " paused:" << o.paused << " controls:" << o.controls
              << " gone:" << o.triggerGone << " score:" << o.score << " coins:" << o.coins
              << " timeScale:" << o.timeScale << " celebration:" << o.celebration
              << " silenced:" << o.silenced << " coinSounds:" << o.coinSounds
              << " extraTime:" << o.extraTime << "}";
}

struct TriggerCase {
    std::string_view scene;
    Trigger trigger;
    Body body;
    Outcome expected;
};

void PrintTo(const TriggerCase& c, std::ostream* os) {
    *os << c.scene << " " << name(c.trigger);
}

Outcome nothing() {
    return {};
}
Outcome arrival() {
    Outcome o;
    o.lines = {"function working"};
    o.celebration = true;
    o.silenced = true;
    // The finish zeroes the time scale, and the controller's own step sets it back to 1.
    o.timeScale = 1;
    return o;
}
Outcome failure(int panel, std::vector<std::string> lines, bool removed) {
    Outcome o;
    o.lines = std::move(lines);
    o.panel = panel;
    o.paused = true;
    o.controls = false;
    o.triggerGone = removed;
    o.timeScale = 0;
    o.silenced = true;
    return o;
}
Outcome coinPaid(bool pickedUp) {
    Outcome o;
    if (pickedUp) o.lines = {"bbb"};
    o.triggerGone = pickedUp;
    o.coinSounds = pickedUp ? 1 : 0;
    o.score = 50;
    o.coins = 50;
    return o;
}
Outcome coinTakenOnly() {
    Outcome o;
    o.lines = {"bbb"};
    o.triggerGone = true;
    o.coinSounds = 1;
    return o;
}
Outcome timeAdded() {
    Outcome o;
    o.triggerGone = true;
    o.score = 50;
    o.coins = 50;
    o.extraTime = 10;
    return o;
}
Outcome removedOnly() {
    Outcome o;
    o.triggerGone = true;
    return o;
}

constexpr std::string_view kLevelScene = gameplay::kSceneName;
constexpr std::string_view kChallengeScene = Chllange::kSceneName;
constexpr std::string_view kAdventureScene = adventure::kSceneName;

// Which body in which mode does what: the tag guards only the level-mode branch (and the coin's
// pick-up itself); the challenge and adventure branches look at the scene alone.
const TriggerCase kCases[] = {
    {kLevelScene, Trigger::Finish, Body::Bicycle, arrival()},
    {kLevelScene, Trigger::Finish, Body::Stone, nothing()},
    {kChallengeScene, Trigger::Finish, Body::Stone, arrival()},
    {kAdventureScene, Trigger::Finish, Body::Stone, arrival()},
    {kAdventureScene, Trigger::Finish, Body::Bicycle, arrival()},
    {kLevelScene, Trigger::Fail, Body::Bicycle, failure(1, {" ok"}, true)},
    {kLevelScene, Trigger::Fail, Body::Stone, nothing()},
    {kChallengeScene, Trigger::Fail, Body::Bicycle, failure(1, {}, true)},
    {kChallengeScene, Trigger::Fail, Body::Stone, failure(1, {}, true)},
    {kAdventureScene, Trigger::Fail, Body::Bicycle, nothing()},
    {kAdventureScene, Trigger::AdvFail, Body::Bicycle, failure(0, {"OKASYY"}, false)},
    {kAdventureScene, Trigger::AdvFail, Body::Stone, nothing()},
    {kLevelScene, Trigger::Coin, Body::Bicycle, coinPaid(true)},
    {kLevelScene, Trigger::Coin, Body::Stone, coinPaid(false)},
    {kChallengeScene, Trigger::Coin, Body::Bicycle, coinPaid(true)},
    {kChallengeScene, Trigger::Coin, Body::Stone, coinPaid(false)},
    {kAdventureScene, Trigger::Coin, Body::Bicycle, coinTakenOnly()},
    {kAdventureScene, Trigger::Coin, Body::Stone, nothing()},
    {kAdventureScene, Trigger::Pickup, Body::Bicycle, timeAdded()},
    {kAdventureScene, Trigger::Pickup, Body::Stone, nothing()},
    {kAdventureScene, Trigger::Watch, Body::Bicycle, removedOnly()},
    {kAdventureScene, Trigger::Watch, Body::Stone, nothing()},
};

class TrackTriggers : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(TrackTriggers, ReactToTheBodyByMode) {
    const TriggerCase& c = GetParam();
    ModeScene s{std::string(c.scene)};
    s.start();
    ASSERT_EQ(s.shownPanel(), -1);

    Ref<SceneObject> receiver;
    Ref<SceneObject> sound;
    switch (c.trigger) {
        case Trigger::Finish:
            receiver = s.finishLine, sound = s.finishSound;
            break;
        case Trigger::Fail:
            receiver = s.hazard, sound = s.hazardSound;
            break;
        case Trigger::AdvFail:
            receiver = s.advHazard, sound = s.advHazardSound;
            break;
        case Trigger::Coin:
            receiver = s.coin;
            break;
        case Trigger::Pickup:
            receiver = s.pickup;
            break;
        case Trigger::Watch:
            receiver = s.stopwatch;
            break;
    }
    SceneObject& body = c.body == Body::Bicycle ? *s.bike : *s.stone;
    const float timeBefore = s.timer->Tvalue;
    s.lines.clear();

    if (c.trigger == Trigger::Coin)
        s.enter(*receiver, body);
    else
        s.touch(*receiver, body);

    Outcome got;
    const std::vector<std::string> own = {"function working", " ok", "OKASYY", "bbb"};
    for (auto& l : s.lines)
        if (std::find(own.begin(), own.end(), l) != own.end()) got.lines.push_back(l);
    got.panel = s.shownPanel();
    got.paused = s.paused();
    got.controls = s.controls->enabled();
    got.triggerGone = !receiver;
    got.score = s.score();
    got.coins = s.coins();
    got.timeScale = s.timeScale();
    got.celebration = s.finishParticle->activeSelf();
    got.silenced = silenced(sound);
    got.coinSounds = Audio::of(s.engine).playedCount();
    // The countdown's own step of this frame is taken out; what is left was added.
    got.extraTime =
        std::round(s.timer->Tvalue - (timeBefore - static_cast<float>(ModeScene::kFrame)));
    EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(ByModeAndBody, TrackTriggers, ::testing::ValuesIn(kCases),
                         [](const auto& test) {
                             const TriggerCase& c = test.param;
                             return std::string(c.scene) + "_" + name(c.trigger) + "_" +
                                    (c.body == Body::Bicycle ? "bicycle" : "stone");
                         });

struct CompletionCase {
    std::string_view scene;
    int panel;  // the mode's success panel
};

class FinishCompletion : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(FinishCompletion, FollowsOneAndAHalfScaledSecondsLaterAndOnlyOnce) {
    ModeScene s{std::string(GetParam().scene)};
    s.start();
    s.lines.clear();
    s.touch(*s.finishLine, *s.bike);
    EXPECT_EQ(s.finishLine->get<BoxCollider>(), nullptr) << "the finish removes its box collider";
    s.touch(*s.finishLine, *s.bike);  // without its collider nothing can touch it any more

    s.engine.runFrames(70);  // 1.42 s of scaled time since the arrival
    EXPECT_EQ(s.shownPanel(), -1);
    EXPECT_FALSE(s.paused());
    s.engine.runFrames(6);
    EXPECT_EQ(s.shownPanel(), GetParam().panel);
    EXPECT_TRUE(s.paused());
    EXPECT_EQ(std::count(s.lines.begin(), s.lines.end(), "function working"), 1);
}

INSTANTIATE_TEST_SUITE_P(ByMode, FinishCompletion,
                         ::testing::Values(CompletionCase{kLevelScene, 0},
                                           CompletionCase{kChallengeScene, 0},
                                           CompletionCase{kAdventureScene, 1}),
                         [](const auto& test) { return std::string(test.param.scene); });

TEST(FinishLine, TwoTouchesInOneStepArriveOnce) {
    ModeScene s{std::string(kChallengeScene)};
    s.start();
    s.lines.clear();
    s.engine.queueContact(Engine::ContactKind::Touch, *s.finishLine, *s.bike,
                          s.finishLine->get<BoxCollider>());
    s.touch(*s.finishLine, *s.stone);
    EXPECT_EQ(std::count(s.lines.begin(), s.lines.end(), "function working"), 1);
}

TEST(FinishLine, APauseInBetweenPostponesTheCompletion) {
    ModeScene s{std::string(kLevelScene)};
    s.start();
    auto& controller = *gameplay::instance(s.engine);
    s.touch(*s.finishLine, *s.bike);
    s.engine.runFrames(24);  // 0.48 s since the arrival
    controller.PauseGame();
    s.engine.runFrames(100);  // the pause stops time from the second of these frames: 0.5 s
    EXPECT_EQ(s.shownPanel(), -1);
    controller.Resume();
    s.engine.runFrames(46);  // time runs again from the second of these frames: 1.4 s
    EXPECT_EQ(s.shownPanel(), -1);
    s.engine.runFrames(10);
    EXPECT_EQ(s.shownPanel(), 0);
}

TEST(Coin, SpinsAboutItsOwnZAxisInScaledTime) {
    ModeScene s{std::string(kLevelScene)};
    s.start();
    const float before = s.coin->transform().eulerAngles().z;
    s.engine.runFrames(10);  // 0.2 s at 90 degrees per second
    EXPECT_NEAR(s.coin->transform().eulerAngles().z - before, 18.f, 1e-3f);
    gameplay::instance(s.engine)->PauseGame();
    s.engine.runFrames(1);  // the pause reaches the time scale from the next frame
    const float paused = s.coin->transform().eulerAngles().z;
    s.engine.runFrames(10);
    EXPECT_NEAR(s.coin->transform().eulerAngles().z, paused, 1e-4f);
}

TEST(Coin, PaysEveryEntryInTheSameFrameButIsPickedUpOnce) {
    ModeScene s{std::string(kLevelScene)};
    s.start();
    s.engine.queueContact(Engine::ContactKind::Enter, *s.coin, *s.bike, s.coin->get<Collider>());
    s.enter(*s.coin, *s.stone);
    // The coin is removed only at the end of the frame, so the second entry still pays.
    EXPECT_EQ(s.score(), 100);
    EXPECT_EQ(s.coins(), 100);
    EXPECT_FALSE(s.coin);
}

// What the bicycle takes or reaches sets off its particles there; a stone passing a coin, none.
TEST(TrackEffects, PickupsSparkleAndTheFinishThrowsConfetti) {
    const struct {
        std::string_view scene;
        Trigger trigger;
        bool byBicycle;
        int particles;
    } cases[] = {
        {kLevelScene, Trigger::Coin, true, ParticleBurst::coinSparkle().count},
        {kLevelScene, Trigger::Coin, false, 0},
        {kAdventureScene, Trigger::Pickup, true, ParticleBurst::bonusSparkle().count},
        // At the celebration, and more over the way ahead of the rider.
        {kChallengeScene, Trigger::Finish, true, ParticleBurst::confetti().count + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + name(c.trigger));
        ModeScene s{std::string(c.scene)};
        s.start();
        SceneObject& receiver = c.trigger == Trigger::Coin     ? *s.coin
                                : c.trigger == Trigger::Pickup ? *s.pickup
                                                               : *s.finishLine;
        const Vec3 at = receiver.transform().position();
        SceneObject& body = c.byBicycle ? *s.bike : *s.stone;
        if (c.trigger == Trigger::Coin)
            s.enter(receiver, body);
        else
            s.touch(receiver, body);
        const Particles& particles = Particles::of(s.engine);
        if (c.trigger == Trigger::Finish) {
            EXPECT_GE(particles.emitted(), static_cast<std::uint64_t>(c.particles));
            continue;
        }
        EXPECT_EQ(particles.emitted(), static_cast<std::uint64_t>(c.particles));
        for (const auto& p : particles.slots())
            if (p.alive) {
                EXPECT_LT((p.position - at).length(), 1.5f);
            }
    }
}

TEST(AdventureHazard, StaysAndReactsAgain) {
    ModeScene s{std::string(kAdventureScene)};
    s.start();
    s.touch(*s.advHazard, *s.bike);
    // Riding on takes the failure panel away first: a resume behind it keeps the ride stopped.
    adventure& x = *adventure::instance(s.engine);
    x.Panels[0]->setActive(false);
    x.Resume();
    s.engine.runFrames(2);
    s.lines.clear();
    s.touch(*s.advHazard, *s.bike);
    EXPECT_EQ(s.lines, std::vector<std::string>{"OKASYY"});
    EXPECT_TRUE(s.paused());
}

}  // namespace
}  // namespace ts::test
