/*
 * Tests pings whose results come back through a main-thread queue. A request is started, time
 * passes by faked advances or in real workers, and it turns done when the queue is drained. Most
 * tests fake the replies, which makes them exact to the frame; a few ping loopback for real. The
 * last one destroys the Ping while probes are under way and checks that nothing is posted
 * afterwards.
 */
#include "engine/net/Ping.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <thread>
#include <vector>

#include "engine/services/MainQueue.h"

namespace ts {
namespace {

class PingTest : public ::testing::Test {
protected:
    // Drains the way the main loop does until `request` is done or `limit` passes.
    bool drainUntilDone(const PingRequest& request, std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
            queue.drain();
            // Leaves the workers time to answer instead of spinning on the clock.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return request.isDone();
    }

    // Declared before the Ping that is built on it, so it is constructed first and destroyed last.
    // Workers stopped by the Ping's destructor still have a queue to post to.
    MainQueue queue;
    Ping ping{queue};
};

// Runs the test below once for each address in the list, with a new queue and Ping each time.
class PingRejectsAddress : public PingTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(PingRejectsAddress, FailsOnTheNextDrainWithoutAnyWorker) {
    // Fake silence would keep a valid address pending forever, so a completion here can only
    // come from the address check, never from the network.
    ping.setFakeNever();
    const auto request = ping.start(GetParam());
    EXPECT_EQ(request->address(), GetParam());
    EXPECT_FALSE(request->isDone()) << "results only arrive through the queue";
    queue.drain();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->time(), -1);
}

INSTANTIATE_TEST_SUITE_P(Addresses, PingRejectsAddress,
                         ::testing::Values("", "localhost", "example.com", "8.8.8", "8.8.8.8.8",
                                           "256.1.1.1", " 127.0.0.1", "127.0.0.1 ", "::1",
                                           "127.0.0.1:80", std::string("127.0.0.1\0x", 11),
                                           "0x7f.0.0.1"));

TEST_F(PingTest, NonNumericAddressFailsInRealModeToo) {
    const auto request = ping.start("localhost");
    queue.drain();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->time(), -1);
}

TEST_F(PingTest, FakeReplyCompletesAfterItsTimeOfAdvances) {
    ping.setFake(100);
    const auto request = ping.start("203.0.113.7");
    // Five frames are about 83 ms, still short of the 100 ms asked for.
    for (int frame = 0; frame < 5; ++frame) {
        ping.advance(1.0 / 60.0);
        queue.drain();
        ASSERT_FALSE(request->isDone()) << "frame " << frame;
    }
    ping.advance(1.0 / 60.0);  // 6 frames: 100 ms
    EXPECT_FALSE(request->isDone()) << "done only flips while the queue drains";
    queue.drain();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->time(), 100);
}

TEST_F(PingTest, FakeRepliesArriveInStartOrderAndFollowTheSettingAtStart) {
    ping.setFake(50);
    const auto first = ping.start("203.0.113.1");
    // The new setting applies to later starts; the first request keeps its 50 ms.
    ping.setFake(20);
    const auto second = ping.start("203.0.113.2");
    // 20 ms completes the second request, though it was started later. The next 30 ms bring the
    // first to its 50 ms.
    ping.advance(0.02);
    queue.drain();
    EXPECT_FALSE(first->isDone());
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(second->time(), 20);
    ping.advance(0.03);
    queue.drain();
    EXPECT_TRUE(first->isDone());
    EXPECT_EQ(first->time(), 50);
    EXPECT_EQ(ping.startedCount(), 2u);
}

TEST_F(PingTest, FakeZeroAndNegativeRepliesCompleteOnTheNextDrain) {
    ping.setFake(0);
    const auto instant = ping.start("203.0.113.1");
    ping.setFake(-1);
    const auto failed = ping.start("203.0.113.2");
    // No advance comes before this drain: neither a reply time of 0 nor a failure waits for time
    // to pass.
    queue.drain();
    EXPECT_TRUE(instant->isDone());
    EXPECT_EQ(instant->time(), 0);
    EXPECT_TRUE(failed->isDone());
    EXPECT_EQ(failed->time(), -1);
}

TEST_F(PingTest, FakeNeverLeavesRequestsPending) {
    ping.setFakeNever();
    const auto request = ping.start("203.0.113.7");
    // 600 frames are 10 s of faked time.
    for (int frame = 0; frame < 600; ++frame) {
        ping.advance(1.0 / 60.0);
        queue.drain();
    }
    EXPECT_FALSE(request->isDone());
    // A pending request reads -1, the same as a failed one, so isDone() has to be asked first.
    EXPECT_EQ(request->time(), -1);
}

TEST_F(PingTest, AdvanceIgnoresNonsense) {
    ping.setFake(10);
    const auto request = ping.start("203.0.113.7");
    // A negative or NaN step must not complete the 10 ms request, nor upset the time kept for it.
    ping.advance(-1);
    ping.advance(std::numeric_limits<double>::quiet_NaN());
    queue.drain();
    EXPECT_FALSE(request->isDone());
}

TEST_F(PingTest, RealPingToLoopbackCompletes) {
    const auto request = ping.start("127.0.0.1");
    // Holds however fast loopback answers, since nothing has drained the queue yet.
    EXPECT_FALSE(request->isDone());
    ASSERT_TRUE(drainUntilDone(*request, std::chrono::seconds(10)));
    EXPECT_GE(request->time(), 0);
    EXPECT_LT(request->time(), 1000);
}

TEST_F(PingTest, ManyRealPingsAllComplete) {
    std::vector<std::shared_ptr<PingRequest>> requests;
    for (int i = 0; i < 8; ++i) requests.push_back(ping.start("127.0.0.1"));
    // Waiting for one request drains the answers of the others too, so the later waits may return
    // at once.
    for (const auto& request : requests) {
        ASSERT_TRUE(drainUntilDone(*request, std::chrono::seconds(10)));
        EXPECT_GE(request->time(), 0);
    }
}

TEST(Ping, DestroyingWithProbesInFlightJoinsTheWorkersSoNothingArrivesLater) {
    MainQueue queue;
    std::vector<std::shared_ptr<PingRequest>> requests;
    {
        // The inner scope destroys the Ping while the queue and the requests live on, so both can
        // be examined afterwards.
        Ping ping(queue);
        // Loopback answers at once; the documentation range may hang until the timeout.
        for (const char* address : {"127.0.0.1", "192.0.2.1", "127.0.0.1", "192.0.2.1"})
            requests.push_back(ping.start(address));
    }
    // Anywhere from 0 to 4, depending on how many probes had finished; the checks below compare
    // with this count and not with a fixed one.
    const std::size_t posted = queue.size();
    // Longer than a worker's wait slice: a worker still running would have posted by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(queue.size(), posted);
    EXPECT_EQ(queue.drain(), posted) << "what was posted before the stop still runs";
    std::size_t done = 0;
    for (const auto& request : requests) done += request->isDone() ? 1 : 0;
    // Each posted result completes exactly one request; the probes cut short stay pending.
    EXPECT_EQ(done, posted);
}

}  // namespace
}  // namespace ts
