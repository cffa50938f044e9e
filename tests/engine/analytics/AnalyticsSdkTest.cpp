/*
 * Tests that design events are refused before initialize() and recorded after it, that an SDK and
 * a service attached to one outbox write into the same list, and that a failed recording comes
 * back as false plus a line to the error sink. The first test relies on the outbox a
 * default-constructed SDK brings along; the others hand one in, held in memory or backed by a
 * file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsSdk.h"
#include "engine/analytics/AnalyticsService.h"

namespace ts {
namespace {

TEST(AnalyticsSdk, DropsDesignEventsUntilInitialised) {
    AnalyticsSdk sdk;
    EXPECT_FALSE(sdk.isInitialized());
    EXPECT_FALSE(sdk.designEvent("UI: MainMenu Scene: Settings: Opens", 0.f));
    EXPECT_FALSE(sdk.designEvent("LevelMode:1:Started"));
    // Refused events are counted but not queued, so initialising does not replay them: the list
    // read further down holds just the three later events.
    EXPECT_EQ(sdk.droppedCount(), 2u);
    EXPECT_EQ(sdk.outbox().count(), 0u);

    sdk.initialize();
    EXPECT_TRUE(sdk.isInitialized());
    EXPECT_TRUE(sdk.designEvent("UI: MainMenu Scene: Settings: Opens", 0.f));
    EXPECT_TRUE(sdk.designEvent("LevelMode:3:Failed:Timeout"));
    EXPECT_TRUE(sdk.designEvent("precise", 0.1f));
    const auto events = sdk.outbox().events();
    ASSERT_EQ(events.size(), 3u);
    for (const auto& e : events) EXPECT_EQ(e.channel, AnalyticsChannel::Sdk);
    EXPECT_EQ(events[0].value, 0.0);
    EXPECT_EQ(events[1].value, std::nullopt);
    // 0.1f widened to double is about 0.10000000149, so a comparison with the literal 0.1 would
    // fail.
    EXPECT_EQ(events[2].value, static_cast<double>(0.1f)) << "the float's own value, unrounded";
}

TEST(AnalyticsSdk, SharesTheRunsOutboxWithTheService) {
    auto outbox = std::shared_ptr<AnalyticsOutbox>(AnalyticsOutbox::inMemory());
    AnalyticsSdk sdk;
    AnalyticsService service;
    sdk.attach(outbox);
    service.attach(outbox);
    sdk.attach(nullptr);  // ignored
    sdk.initialize();
    sdk.designEvent("LevelMode:3:Started");
    service.customEvent("RewardedAd", {{"MainMenu", "Get Coins"}});
    const auto newest = outbox->newest(2);
    ASSERT_EQ(newest.size(), 2u);
    // The newest event comes first, so the service's event, recorded last, is at index 0.
    EXPECT_EQ(newest[0].channel, AnalyticsChannel::Service);
    EXPECT_EQ(newest[1].channel, AnalyticsChannel::Sdk);
    EXPECT_EQ(&sdk.outbox(), outbox.get());
}

TEST(AnalyticsSdk, FailuresAreReportedNotThrown) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("trailspin-sdk-" + std::to_string(::getpid()) +
                                                  "-" + std::to_string(std::random_device{}()));
    const auto file = dir / AnalyticsOutbox::kFileName;
    // This writable outbox is a temporary that ends with the statement, so the file exists and its
    // writer is gone before the read-only open.
    AnalyticsOutbox::openFile(file)->record(AnalyticsChannel::Sdk, "existing");
    std::vector<std::string> errors;
    {
        // The inner block destroys the SDK and its outbox before the directory is removed.
        AnalyticsSdk sdk(AnalyticsOutbox::openFile(file, AnalyticsOutbox::Access::ReadOnly));
        sdk.setErrorSink([&](std::string_view line) { errors.emplace_back(line); });
        sdk.initialize();
        EXPECT_FALSE(sdk.designEvent("lost"));
        EXPECT_FALSE(sdk.designEvent(""));
    }
    std::filesystem::remove_all(dir);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("cannot record 'lost'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("without a name"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace ts
