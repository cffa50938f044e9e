// The connectivity probe: the answer by reply time and budget, dropped requests, the budget
// counted in scaled frames, and the first probe keeping the registration.
#include <optional>

#include "engine/net/PingRequest.h"
#include "game/ads/AdSettings.h"
#include "game/ads/CheckInternetConnectivity.h"
#include "tests/game/ads/AdsFixture.h"

namespace ts::test {
namespace {

class ProbeTest : public AdsTest {
  protected:
    ProbeTest() {
        AdSettings::of(engine()).probeAddress = "192.0.2.1";
        probe = &engine().createObject("Probe").add<CheckInternetConnectivity>();
    }
    /// Starts a probe whose answers are collected in `answers`.
    void ask() {
        probe->CheckInternetConnection([this](bool answer, std::shared_ptr<PingRequest> ping) {
            answers.push_back(answer);
            pings.push_back(std::move(ping));
        });
    }
    std::vector<bool> answers;
    std::vector<std::shared_ptr<PingRequest>> pings;
};

TEST_F(ProbeTest, AnswersTrueOnlyForAReplyUnder120Milliseconds) {
    const struct {
        std::optional<int> replyMs;  // nullopt: the ping never completes
        bool answer;
    } cases[] = {{20, true},   {119, true}, {120, false},
                 {500, false}, {-1, false}, {std::nullopt, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replyMs ? *c.replyMs : 9999);
        answers.clear();
        if (c.replyMs)
            engine().state<Ping>().setFake(*c.replyMs);
        else
            engine().state<Ping>().setFakeNever();
        ask();
        EXPECT_TRUE(probe->busy);
        runUntil([&] { return !answers.empty(); }, 5);
        EXPECT_EQ(answers, std::vector<bool>{c.answer});
        EXPECT_FALSE(probe->busy);
        EXPECT_EQ(probe->tempTime, 0.0f);
        EXPECT_EQ(pings.back()->address(), "192.0.2.1");
    }
}

// An unset or unusable probe address (the settings not loaded) never counts as a fast network.
TEST_F(ProbeTest, AnAddressThatIsNotNumericFailsWithoutAReply) {
    for (const char* address : {"", "probe.example.org"}) {
        SCOPED_TRACE(address);
        answers.clear();
        AdSettings::of(engine()).probeAddress = address;
        ask();
        run(0.2);
        EXPECT_EQ(answers, std::vector<bool>{false});
        EXPECT_EQ(pings.back()->time(), -1);
    }
}

TEST_F(ProbeTest, ARequestWhileOneRunsIsDroppedWithoutAnAnswer) {
    ask();
    ask();  // the same frame
    run(0.5);
    ask();  // after the first has answered: served
    run(0.5);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_EQ(engine().state<Ping>().startedCount(), 2u);
}

TEST_F(ProbeTest, TheBudgetCountsScaledFramesSoAPausedProbeWaitsForThePing) {
    engine().state<Ping>().setFakeNever();
    ask();
    // A frame of 1/60 s per check of at least 0.05 s real time: the budget of 1 s lasts about
    // three seconds of real time.
    run(2.5);
    EXPECT_TRUE(answers.empty());
    run(1);
    EXPECT_EQ(answers, std::vector<bool>{false});

    engine().clock().setTimeScale(0);
    ask();
    run(30);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_TRUE(probe->busy);
    EXPECT_LT(probe->tempTime, 0.05f);  // at most the frame of the request counted
    engine().clock().setTimeScale(1);
    run(3.5);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_FALSE(probe->busy);
}

// At 30 frames a second a check spans two frames (1/15 s), never one: 30 checks of a frame's
// 1/30 s each make the budget, so the timeout comes after about 2 s of real time, not 1.5 s.
TEST_F(ProbeTest, EachCheckLastsAtLeastItsRealTimeOnSlowFrames) {
    engine().clock().setVirtualDelta(1.0 / 30.0);
    engine().state<Ping>().setFakeNever();
    ask();
    int frames = 0;
    while (answers.empty() && frames < 300) {
        engine().runFrame();
        ++frames;
    }
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_GE(frames, 58);
    EXPECT_LE(frames, 64);
}

TEST_F(ProbeTest, TheCallbackRunsAfterTheResetSoItMayProbeAgain) {
    int rounds = 0;
    std::function<void(bool, std::shared_ptr<PingRequest>)> again =
        [&](bool, std::shared_ptr<PingRequest>) {
            EXPECT_FALSE(probe->busy);
            EXPECT_EQ(probe->tempTime, 0.0f);
            if (++rounds < 3) probe->CheckInternetConnection(again);
        };
    probe->CheckInternetConnection(again);
    run(1);
    EXPECT_EQ(rounds, 3);
}

TEST_F(ProbeTest, AProbeStoppedMidwayStaysBusyAndDropsEveryLaterRequest) {
    engine().state<Ping>().setFakeNever();
    ask();
    probe->object().setActive(false);
    probe->object().setActive(true);
    engine().state<Ping>().setFake(20);
    ask();
    run(5);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(probe->busy);
}

TEST_F(ProbeTest, TheFirstProbeKeepsTheRegistrationUntilItIsGone) {
    EXPECT_EQ(CheckInternetConnectivity::_instance(engine()).get(), probe);
    auto& second = engine().createObject("Second").add<CheckInternetConnectivity>();
    EXPECT_EQ(CheckInternetConnectivity::_instance(engine()).get(), probe);
    engine().destroy(probe->object());
    engine().runFrame();
    auto& third = engine().createObject("Third").add<CheckInternetConnectivity>();
    EXPECT_EQ(CheckInternetConnectivity::_instance(engine()).get(), &third);
    EXPECT_NE(&second, &third);
}

}  // namespace
}  // namespace ts::test
