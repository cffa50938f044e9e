// The ad facade: registration on creation, forwarding to the ad caller, the record as a scene
// file configures it and as the run's settings fill it, the banner operations on the ad
// service's slot, the rewarded-interstitial entry and the analytics operations.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/analytics/AnalyticsSdk.h"
#include "engine/analytics/AnalyticsService.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeInfo.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/AssetCatalogue.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneLoader.h"
#include "engine/services/App.h"
#include "game/ads/AdSettings.h"
#include "engine/net/Ping.h"
#include "game/ads/AdsCaller.h"
#include "game/ads/CheckInternetConnectivity.h"
#include "game/ads/AdsManager_ZL.h"
#include "tests/game/ads/AdsFixture.h"

namespace ts {
namespace {

// Stands in for the real caller: it notes each request with its flag instead of showing an ad. The
// facade reaches it through its Ref<AdsCaller>, so the virtual override is what gets called.
class Recorder : public AdsCaller {
  public:
    void CallingAdsThroughAssignIds(Adspref adspref, bool tempOneToOne) override {
        calls.emplace_back(adspref, tempOneToOne);
    }
    std::vector<std::pair<Adspref, bool>> calls;
};

TEST(AdsManager_ZL, RegistersOnCreationKeepsItsObjectAndTheScreenAwake) {
    Engine e;
    EXPECT_FALSE(AdsManager_ZL::instance(e));
    SceneObject& o = e.createObject("Ads");
    AdsManager_ZL& first = o.add<AdsManager_ZL>();
    // No frame has run yet, so registration happens while the component is being added.
    EXPECT_EQ(AdsManager_ZL::instance(e).get(), &first);
    EXPECT_TRUE(o.isKept());
    EXPECT_EQ(e.app().sleepTimeout(), App::kNeverSleep);
    // A later facade takes over; the earlier one stays.
    AdsManager_ZL& second = e.createObject("Ads2").add<AdsManager_ZL>();
    // The latest facade created wins; there is no check that refuses a second one.
    EXPECT_EQ(AdsManager_ZL::instance(e).get(), &second);
    // Gives a pending destruction the chance to take effect before the earlier object is looked
    // up.
    e.runFrame();
    EXPECT_NE(e.findPath("/Ads"), nullptr);
    // A new engine run starts without a facade.
    Engine relaunch;
    // The registration belongs to the engine, not to the process, so the facades of e are not seen
    // here.
    EXPECT_FALSE(AdsManager_ZL::instance(relaunch));
}

TEST(AdsManager_ZL, PassesTheKindThroughAndAlwaysFalse) {
    Engine e;
    SceneObject& o = e.createObject("Ads");
    Recorder& caller = o.add<Recorder>();
    AdsManager_ZL& facade = o.add<AdsManager_ZL>();
    facade.adCaller = Ref<AdsCaller>(&caller);
    // The flags are mixed so that a facade passing them through would differ from the expected
    // list, for instance at Selection, which goes in as true and must come out as false.
    const std::pair<Adspref, bool> asked[] = {{Adspref::Menu, false},
                                              {Adspref::Selection, true},
                                              {Adspref::GameEnd, false},
                                              {Adspref::GamePause, true},
                                              {Adspref::JustStatic, true}};
    for (auto [kind, flag] : asked) facade.CallInterstitialAd(kind, flag);
    const std::vector<std::pair<Adspref, bool>> expected{{Adspref::Menu, false},
                                                         {Adspref::Selection, false},
                                                         {Adspref::GameEnd, false},
                                                         {Adspref::GamePause, false},
                                                         {Adspref::JustStatic, false}};
    EXPECT_EQ(caller.calls, expected);
    // The straight path to the caller keeps the flag as given.
    AdsManager_ZL::requestThroughCaller(e, Adspref::GamePause, true);
    // requestThroughCaller does not go through CallInterstitialAd, which is where the flag is
    // forced to false.
    EXPECT_EQ(caller.calls.back(), std::make_pair(Adspref::GamePause, true));
}

TEST(AdsManager_ZL, RequestsWithoutFacadeOrCallerAreSkippedQuietly) {
    Engine e;
    e.app().setReachability(Reachability::LocalNetwork);
    // With a probe present and a network reachable, only the missing facade or caller can stop a
    // ping from starting.
    e.createObject("Probe").add<CheckInternetConnectivity>();
    AdsManager_ZL::requestInterstitial(e, Adspref::GameEnd, false);
    AdsManager_ZL::requestThroughCaller(e, Adspref::GameEnd, false);
    AdsManager_ZL& facade = e.createObject("Ads").add<AdsManager_ZL>();
    // This facade has no adCaller yet, so the direct call and both static requests have to stop
    // there without an error.
    facade.CallInterstitialAd(Adspref::Menu, true);
    AdsManager_ZL::requestInterstitial(e, Adspref::GameEnd, false);
    AdsManager_ZL::requestThroughCaller(e, Adspref::GameEnd, false);
    EXPECT_EQ(e.state<Ping>().startedCount(), 0u);
    EXPECT_EQ(e.log().errorCount(), 0u) << "a scene without ads is no fault";
    // With an ad caller the request goes through to the probe, but only while some network is
    // reachable.
    e.app().setReachability(Reachability::NotReachable);
    // Created while nothing is reachable, so neither its activation nor the request below may
    // start a ping; the count must still be 0.
    AdsCaller& caller = e.createObject("Caller").add<AdsCaller>();
    facade.adCaller = Ref<AdsCaller>(&caller);
    AdsManager_ZL::requestInterstitial(e, Adspref::GameEnd, false);
    EXPECT_EQ(e.state<Ping>().startedCount(), 0u);
    e.app().setReachability(Reachability::CarrierData);
    AdsManager_ZL::requestInterstitial(e, Adspref::GameEnd, false);
    // Exactly one ping: the earlier requests were dropped, not kept until a network came back.
    EXPECT_EQ(e.state<Ping>().startedCount(), 1u);
}

// Builds a one-object scene from JSON text to check how the loader fills the facade's fields. The
// object carries both the caller and the facade.
class AdsRecordInScenes : public ::testing::Test {
  protected:
    // Extra fields are appended right after adCaller, so a non-empty argument must begin with a
    // comma, as in ', "bannerType": 2'. The roots returned belong to the test and are never
    // installed, so the tests see the fields just as the loader left them.
    std::vector<std::unique_ptr<SceneObject>> build(const std::string& facadeFields) {
        const std::string text = R"({"objects": [{"name": "Ads", "components": [
            {"type": "AdsCaller", "isSplash": true},
            {"type": "AdsManager_ZL", "adCaller": "/Ads")" +
                                 facadeFields + "}]}]}";
        // The scene names no assets, so an empty catalogue is enough.
        return SceneLoader::build(e, SceneLoader::parse(text, "ads.json"), "ads.json",
                                  AssetCatalogue::fromJson(nlohmann::json::object()));
    }
    Engine e;
};

TEST_F(AdsRecordInScenes, DefaultsBeforeConfiguration) {
    auto roots = build("");
    auto* facade = roots[0]->get<AdsManager_ZL>();
    ASSERT_NE(facade, nullptr);
    EXPECT_FALSE(facade->IsForFamily);
    // The path "/Ads" in the scene text is resolved to the AdsCaller component on that object,
    // here the facade's own.
    EXPECT_EQ(facade->adCaller.get(), roots[0]->get<AdsCaller>());
    EXPECT_TRUE(roots[0]->get<AdsCaller>()->isSplash);
    EXPECT_EQ(facade->adsPosition, AdPosition::Top);
    EXPECT_EQ(facade->bannerType, BannerType::Simple_Banner);
    EXPECT_EQ(facade->showBanner, ShowBannerEnum::showBanner);
    EXPECT_FALSE(facade->wantToSkipFirstAd);
}

TEST_F(AdsRecordInScenes, EnumerationsReadByNameOrByTheirFixedNumbers) {
    struct Case {
        const char* fields;
        AdPosition position;
        BannerType banner;
        ShowBannerEnum show;
    };
    // The first row uses names, the others numbers. bannerType counts from 1 while adsPosition and
    // showBanner count from 0, so 1 means Bottom, Simple_Banner and showBanner in turn.
    const Case cases[] = {
        {R"(, "adsPosition": "BottomRight", "bannerType": "Adaptive_Banner", "showBanner": "hideBanner")",
         AdPosition::BottomRight, BannerType::Adaptive_Banner, ShowBannerEnum::hideBanner},
        {R"(, "adsPosition": 6, "bannerType": 1, "showBanner": 1)", AdPosition::Center,
         BannerType::Simple_Banner, ShowBannerEnum::showBanner},
        {R"(, "adsPosition": 1, "bannerType": 2, "showBanner": 0)", AdPosition::Bottom,
         BannerType::Smart_Banner, ShowBannerEnum::hideBanner},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        auto roots = build(c.fields);
        auto* facade = roots[0]->get<AdsManager_ZL>();
        EXPECT_EQ(facade->adsPosition, c.position);
        EXPECT_EQ(facade->bannerType, c.banner);
        EXPECT_EQ(facade->showBanner, c.show);
    }
}

TEST_F(AdsRecordInScenes, BannerTypeNumbersOutsideTheMembersAreKeptForTheSmartSize) {
    // The members are 1 to 3. Numbers just below, just above and negative are all stored
    // unchanged, so code that switches on bannerType has to expect values without a name.
    for (int n : {0, 4, -7}) {
        SCOPED_TRACE(n);
        auto roots = build(R"(, "bannerType": )" + std::to_string(n));
        EXPECT_EQ(static_cast<int>(roots[0]->get<AdsManager_ZL>()->bannerType), n);
    }
}

TEST_F(AdsRecordInScenes, UnknownNamesAndOutOfRangeNumbersAreRefusedWithTheExpectedValues) {
    // One unknown name and two numbers too large for a 32-bit int, one written as a floating-point
    // value and one as an integer.
    for (const char* fields : {R"(, "bannerType": "Huge_Banner")", R"(, "bannerType": 1e12)",
                               R"(, "bannerType": 99999999999)"}) {
        SCOPED_TRACE(fields);
        try {
            build(fields);
            // Reached only if build() returned without throwing. An exception of another type is
            // not caught below and fails the test too.
            ADD_FAILURE() << "accepted";
        } catch (const SceneLoadError& err) {
            EXPECT_NE(std::string(err.what())
                          .find("bannerType: expected enum (Simple_Banner = 1, Smart_Banner = 2, "
                                "Adaptive_Banner = 3)"),
                      std::string::npos)
                << err.what();
        }
    }
    // Unlike bannerType, these two take only the numbers of their members: 2 is one past the end
    // for showBanner, and 7 is one past Center at 6 for adsPosition.
    EXPECT_THROW(build(R"(, "showBanner": 2)"), SceneLoadError);
    EXPECT_THROW(build(R"(, "adsPosition": 7)"), SceneLoadError);
}

TEST(AdsManager_ZLRecord, FieldsAreRegisteredInDeclarationOrder) {
    Engine e;
    AdsManager_ZL& facade = e.createObject("Ads").add<AdsManager_ZL>();
    // Adding, removing or moving a registered field of the facade means changing this list as
    // well.
    const char* fields[] = {"IsForFamily",      "adCaller",
                            "admobAppID",       "admobBanner",
                            "admobBigBanner",   "admobFailoverBanner",
                            "admobInterstial",  "admobRewardedInterstial",
                            "admobRewarded",    "adsPosition",
                            "bannerType",       "showBanner",
                            "wantToSkipFirstAd"};
    const auto& registered = facade.type()->fields;
    // Stops the test on a different count, so that the loop below cannot index past the end of the
    // registered fields.
    ASSERT_EQ(registered.size(), std::size(fields));
    for (std::size_t i = 0; i < std::size(fields); ++i) EXPECT_EQ(registered[i].name, fields[i]);
}

// ---------------------------------------------------------------- unit ids from the settings

TEST(AdsManager_ZLSettings, IdsLeftEmptyInTheSceneComeFromTheRunsSettings) {
    Engine e;
    // The keys are the facade's own field names, and all seven are given so that each field can be
    // checked for its own value.
    AdSettings::of(e).ids = {{"admobAppID", "s-app"},
                             {"admobBanner", "s-banner"},
                             {"admobBigBanner", "s-big"},
                             {"admobFailoverBanner", "s-failover"},
                             {"admobInterstial", "s-interstitial"},
                             {"admobRewardedInterstial", "s-rewarded-interstitial"},
                             {"admobRewarded", "s-rewarded"}};
    // The facade is built detached so that admobBanner can be set, as a scene would, before
    // install runs the hooks that fill in the rest.
    auto root = test::detachedObject(e, "Ads");
    AdsManager_ZL& facade = root->add<AdsManager_ZL>();
    facade.admobBanner = "scene-banner";
    e.install(std::move(root));
    // A value from the scene wins over the settings, which here offer "s-banner" for the same
    // field.
    EXPECT_EQ(facade.admobBanner, "scene-banner");
    EXPECT_EQ(facade.admobAppID, "s-app");
    EXPECT_EQ(facade.admobBigBanner, "s-big");
    EXPECT_EQ(facade.admobFailoverBanner, "s-failover");
    EXPECT_EQ(facade.admobInterstial, "s-interstitial");
    EXPECT_EQ(facade.admobRewardedInterstial, "s-rewarded-interstitial");
    EXPECT_EQ(facade.admobRewarded, "s-rewarded");
}

TEST(AdsManager_ZLSettings, TheSettingsAreReadFromTheContentFolder) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() /
                         ("trailspin-adsettings-" +
                          std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(dir);
    // The stream is a temporary, so the file is flushed and closed by the end of the statement,
    // before anything reads it.
    auto write = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
    write("assets.json", "{}");
    write("catalogue.json", R"({"scenes": []})");
    // Only this file matters to the test. The ids sit under ads.units, while the probe address is
    // at the top level.
    write("settings.json", R"({"probeAddress": "192.0.2.7",
        "ads": {"units": {"admobBanner": "b-1", "admobRewarded": "r-1"}}})");
    Engine e;
    AdSettings::load(e, *Content::load(dir));
    // The folder goes before the checks, so the values below must already have been copied into
    // the engine's settings.
    fs::remove_all(dir);
    const AdSettings& s = AdSettings::of(e);
    EXPECT_EQ(s.probeAddress, "192.0.2.7");
    EXPECT_EQ(s.id("admobBanner"), "b-1");
    EXPECT_EQ(s.id("admobRewarded"), "r-1");
    EXPECT_EQ(s.id("admobInterstial"), "");  // missing settings stay empty
}

// ---------------------------------------------------------------- banner operations

enum class Outcome { Requests, Shows, Hides, Destroys, Nothing };

// Runs each banner operation against an empty or filled slot under both visibility rules. Calls go
// through a member pointer, so one body checks the whole table.
TEST(AdsManager_ZLBanner, EachOperationActsOnTheSlotByTheVisibilityRule) {
    using Op = void (AdsManager_ZL::*)();
    // ShowMyBanner requests a new view whatever the slot and rule. ShowBanner requests only when
    // the slot is empty. RequestBanner does nothing under hideBanner, while ShowBanner and
    // HideBanner destroy a view that is there under that rule.
    const struct {
        const char* name;
        Op op;
        bool slotSet;
        ShowBannerEnum rule;
        Outcome outcome;
    } cases[] = {
        {"ShowMyBanner", &AdsManager_ZL::ShowMyBanner, false, ShowBannerEnum::showBanner,
         Outcome::Requests},
        {"ShowMyBanner", &AdsManager_ZL::ShowMyBanner, true, ShowBannerEnum::showBanner,
         Outcome::Requests},
        {"ShowMyBanner", &AdsManager_ZL::ShowMyBanner, true, ShowBannerEnum::hideBanner,
         Outcome::Requests},
        {"ShowBanner", &AdsManager_ZL::ShowBanner, false, ShowBannerEnum::showBanner,
         Outcome::Requests},
        {"ShowBanner", &AdsManager_ZL::ShowBanner, false, ShowBannerEnum::hideBanner,
         Outcome::Requests},
        {"ShowBanner", &AdsManager_ZL::ShowBanner, true, ShowBannerEnum::showBanner,
         Outcome::Shows},
        {"ShowBanner", &AdsManager_ZL::ShowBanner, true, ShowBannerEnum::hideBanner,
         Outcome::Destroys},
        {"HideBanner", &AdsManager_ZL::HideBanner, false, ShowBannerEnum::showBanner,
         Outcome::Nothing},
        {"HideBanner", &AdsManager_ZL::HideBanner, true, ShowBannerEnum::showBanner,
         Outcome::Hides},
        {"HideBanner", &AdsManager_ZL::HideBanner, true, ShowBannerEnum::hideBanner,
         Outcome::Destroys},
        {"DestoryBanner", &AdsManager_ZL::DestoryBanner, false, ShowBannerEnum::showBanner,
         Outcome::Nothing},
        {"DestoryBanner", &AdsManager_ZL::DestoryBanner, true, ShowBannerEnum::showBanner,
         Outcome::Destroys},
        {"DestoryBanner", &AdsManager_ZL::DestoryBanner, true, ShowBannerEnum::hideBanner,
         Outcome::Destroys},
        {"RequestBanner", &AdsManager_ZL::RequestBanner, false, ShowBannerEnum::hideBanner,
         Outcome::Nothing},
        {"RequestBanner", &AdsManager_ZL::RequestBanner, true, ShowBannerEnum::hideBanner,
         Outcome::Nothing},
        {"RequestBanner", &AdsManager_ZL::RequestBanner, false, ShowBannerEnum::showBanner,
         Outcome::Requests},
        {"RequestBanner", &AdsManager_ZL::RequestBanner, true, ShowBannerEnum::showBanner,
         Outcome::Shows},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.slotSet ? " set " : " empty ") +
                     (c.rule == ShowBannerEnum::showBanner ? "showBanner" : "hideBanner"));
        // A world of its own for each row, so that load counts and slots start from the same
        // state.
        test::AdsWorld t;
        test::AdsShape shape;
        shape.showBanner = ShowBannerEnum::hideBanner;  // no banner of the start-up sequence
        t.buildAds(shape);
        t.initialise();
        if (c.slotSet) {
            // Fills the slot in spite of the hideBanner rule set above, because ShowMyBanner does
            // not look at it.
            t.facade->ShowMyBanner();
            // Waits until the load is done, with a margin of three frames, so that hide() acts on
            // a loaded view and no late result shows it again.
            t.run(test::kLatency + 0.05);
            t.slots().bannerView->hide();  // so that a show can be seen
        }
        // The row's rule is set only now; set earlier it would let the start-up sequence load a
        // banner of its own and fill an empty slot.
        t.facade->showBanner = c.rule;
        const auto before = t.slots().bannerView;
        // The set-up may already have loaded a banner, so the check compares against this count
        // and not against zero.
        const std::size_t loads = t.loadsOf(AdFormat::Banner);
        (t.facade->*c.op)();
        const auto after = t.slots().bannerView;
        EXPECT_EQ(t.loadsOf(AdFormat::Banner), loads + (c.outcome == Outcome::Requests ? 1 : 0));
        if (c.outcome == Outcome::Requests) {
            ASSERT_TRUE(after);
            EXPECT_NE(after, before);
            // Only the rows with a filled slot have an old view to check.
            if (before) {
                EXPECT_FALSE(before->isDestroyed());  // the old view is left as it was
            }
            // The checks below are for operations that leave the slot alone.
            continue;
        }
        EXPECT_EQ(after, before);  // only a request replaces the slot
        if (!before) continue;
        // For ShowBanner on a filled slot under hideBanner the outcome is Destroys: the same view,
        // not shown, destroyed, and no new load. Since the view was hidden in advance, being shown
        // can only come from the operation.
        EXPECT_EQ(before->isShown(), c.outcome == Outcome::Shows);
        EXPECT_EQ(before->isDestroyed(), c.outcome == Outcome::Destroys);
    }
}

TEST(AdsManager_ZLBanner, AfterADestroyTheSlotKeepsTheDestroyedViewAndNothingIsRequested) {
    test::AdsWorld t;
    t.buildAds();
    t.initialise();
    // Under the default showBanner rule the start-up sequence requests a banner by itself; this
    // leaves time for it to arrive.
    t.run(1.1);
    auto view = t.slots().bannerView;
    ASSERT_TRUE(view);
    t.facade->DestoryBanner();
    EXPECT_TRUE(view->isDestroyed());
    // A destroyed view still fills the slot. ShowBanner and RequestBanner would request a new one
    // only for an empty slot, so here they ask for nothing.
    t.facade->ShowBanner();
    t.facade->RequestBanner();
    t.facade->HideBanner();
    t.facade->DestoryBanner();
    // Leaves room for a delayed request to appear before the loads are counted.
    t.run(3);
    EXPECT_EQ(t.slots().bannerView, view);
    // The single load is the one from start-up.
    EXPECT_EQ(t.loadsOf(AdFormat::Banner), 1u);
}

TEST(AdsManager_ZLBanner, TwoRequestsInARowLeaveTheFirstViewUpAndTheSecondInTheSlot) {
    test::AdsWorld t;
    test::AdsShape shape;
    shape.showBanner = ShowBannerEnum::hideBanner;
    t.buildAds(shape);
    t.initialise();
    t.facade->ShowMyBanner();
    auto first = t.slots().bannerView;
    // Comes before the first load has finished, so both requests are under way together.
    t.facade->ShowMyBanner();
    auto second = t.slots().bannerView;
    t.run(test::kLatency + 0.05);
    ASSERT_NE(first, second);
    // Losing its place in the slot neither hides nor destroys the first view: it still appears
    // when its load arrives, and the network then lists two banners.
    EXPECT_TRUE(first->isShown());
    EXPECT_FALSE(first->isDestroyed());
    EXPECT_EQ(t.network().banners().size(), 2u);
}

TEST(AdsManager_ZLBanner, WithoutAnAdServiceARequestIsReportedAndSkipped) {
    Engine e;
    std::vector<std::string> lines;
    e.log().addSink([&](std::string_view l) { lines.emplace_back(l); });
    // The facade stands alone here, with neither the ad service nor the rewarded-interstitial
    // holder in the engine.
    AdsManager_ZL& facade = e.createObject("Ads").add<AdsManager_ZL>();
    facade.ShowMyBanner();
    facade.ShowRewardedInterstitial();
    // Each line starts with the operation that was called, so the log tells which request failed.
    // Both calls return normally.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "AdsManager_ZL.ShowMyBanner: no IntitializeAdmob is registered: the ad "
                         "service is missing",
                         "AdsManager_ZL.ShowRewardedInterstitial: no RewardedInterstitial is "
                         "registered: the rewarded-interstitial holder is missing"}));
    EXPECT_EQ(e.log().errorCount(), 2u) << "a missing component is a fault of the scene";
}

// The service's own rewarded-interstitial slot is never filled; the facade shows the holder's.
TEST(AdsManager_ZLRewardedInterstitial, ShowsTheAdTheHolderLoaded) {
    test::AdsWorld t;
    t.buildAds();
    t.initialise();
    // The holder's ad is loaded during initialise(); without it the last check could not tell a
    // wrong slot from a missing ad.
    ASSERT_TRUE(t.holder->rewardedInterstitialAd);
    // Goes to the service's own empty slot, so nothing may appear, not even after the next frame.
    t.service->ShowRewardedInterstitialAd();
    t.engine().runFrame();
    EXPECT_FALSE(t.network().showing());
    t.facade->ShowRewardedInterstitial();
    EXPECT_TRUE(t.showing(AdFormat::RewardedInterstitial));
}

// ---------------------------------------------------------------- analytics

TEST(AdsManager_ZLAnalytics, LevelEventsGoToTheSdkAndNamedEventsToTheService) {
    Engine e;
    // Done before any event is sent, so that the level events below reach a started SDK.
    e.state<AnalyticsSdk>().initialize();
    AdsManager_ZL& facade = e.createObject("Ads").add<AdsManager_ZL>();
    facade.LevelStart("LevelMode", "3");
    // The time of 41.5 is not sent: the expected name has no trace of it and the event carries no
    // value.
    facade.LevelComplete("LevelMode", 41.5f, "3");
    facade.LevelFail("LevelMode", "Timeout", "3");
    // Empty parts are kept, not skipped. The name is still mode, level, "Failed" and reason joined
    // by colons, which leaves "::Failed:".
    facade.LevelFail("", "", "");
    std::vector<std::string> texts;
    for (const auto& ev : e.state<AnalyticsSdk>().outbox().events()) {
        EXPECT_EQ(ev.channel, AnalyticsChannel::Sdk);
        EXPECT_FALSE(ev.value);
        texts.push_back(ev.name);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"LevelMode:3:Started", "LevelMode:3:Completed",
                                               "LevelMode:3:Failed:Timeout", "::Failed:"}));

    // The three-argument form sends the first as the event name and the other two as one key and
    // its value; the short form sends the name alone, without data.
    facade.SendAnalytics("RewardedAd", "MainMenu", "Get Coins");
    facade.SendAnalytics("Opened");
    const auto events = e.state<AnalyticsService>().outbox().events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].channel, AnalyticsChannel::Service);
    EXPECT_EQ(events[0].name, "RewardedAd");
    // The JSON library reads a braced list of string-keyed pairs as an object, so this is
    // {"MainMenu": "Get Coins"} and not an array.
    EXPECT_EQ(events[0].data, (nlohmann::json{{"MainMenu", "Get Coins"}}));
    EXPECT_EQ(events[1].name, "Opened");
    EXPECT_FALSE(events[1].data);
}

}  // namespace
}  // namespace ts
