// The ad facade's configuration record and interstitial entry: registration on creation,
// forwarding to the ad caller, and the record as a scene file configures it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/TypeInfo.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/AssetCatalogue.h"
#include "engine/scene/SceneLoader.h"
#include "engine/services/App.h"
#include "game/ads/AdsCaller.h"
#include "game/ads/AdsManager_ZL.h"

namespace ts {
namespace {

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
    EXPECT_EQ(AdsManager_ZL::instance(e).get(), &first);
    EXPECT_TRUE(o.isKept());
    EXPECT_EQ(e.app().sleepTimeout(), App::kNeverSleep);
    // A later facade takes over; the earlier one stays.
    AdsManager_ZL& second = e.createObject("Ads2").add<AdsManager_ZL>();
    EXPECT_EQ(AdsManager_ZL::instance(e).get(), &second);
    e.runFrame();
    EXPECT_NE(e.findPath("/Ads"), nullptr);
    // A new engine run starts without a facade.
    Engine relaunch;
    EXPECT_FALSE(AdsManager_ZL::instance(relaunch));
}

TEST(AdsManager_ZL, PassesTheKindThroughAndAlwaysFalse) {
    Engine e;
    SceneObject& o = e.createObject("Ads");
    Recorder& caller = o.add<Recorder>();
    AdsManager_ZL& facade = o.add<AdsManager_ZL>();
    facade.adCaller = Ref<AdsCaller>(&caller);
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
    EXPECT_EQ(caller.calls.back(), std::make_pair(Adspref::GamePause, true));
}

TEST(AdsManager_ZL, RequestsWithoutFacadeOrCallerAreSkipped) {
    Engine e;
    AdsManager_ZL::requestInterstitial(e, Adspref::GameEnd, false);
    AdsManager_ZL::requestThroughCaller(e, Adspref::GameEnd, false);
    AdsManager_ZL& facade = e.createObject("Ads").add<AdsManager_ZL>();
    facade.CallInterstitialAd(Adspref::Menu, true);
    AdsManager_ZL::requestInterstitial(e, Adspref::GameEnd, false);
    AdsManager_ZL::requestThroughCaller(e, Adspref::GameEnd, false);
    // The plain ad caller accepts a request and does nothing yet.
    AdsCaller& plain = e.createObject("Caller").add<AdsCaller>();
    facade.adCaller = Ref<AdsCaller>(&plain);
    AdsManager_ZL::requestInterstitial(e, Adspref::GameEnd, false);
    SUCCEED();
}

class AdsRecordInScenes : public ::testing::Test {
  protected:
    std::vector<std::unique_ptr<SceneObject>> build(const std::string& facadeFields) {
        const std::string text = R"({"objects": [{"name": "Ads", "components": [
            {"type": "AdsCaller", "isSplash": true},
            {"type": "AdsManager_ZL", "adCaller": "/Ads")" +
                                 facadeFields + "}]}]}";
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

TEST_F(AdsRecordInScenes, OutOfRangeNumbersAreRefusedWithTheExpectedValues) {
    for (const char* fields :
         {R"(, "bannerType": 0)", R"(, "bannerType": 4)", R"(, "bannerType": "Huge_Banner")"}) {
        SCOPED_TRACE(fields);
        try {
            build(fields);
            ADD_FAILURE() << "accepted";
        } catch (const SceneLoadError& err) {
            EXPECT_NE(std::string(err.what())
                          .find("bannerType: expected enum (Simple_Banner = 1, Smart_Banner = 2, "
                                "Adaptive_Banner = 3)"),
                      std::string::npos)
                << err.what();
        }
    }
    EXPECT_THROW(build(R"(, "showBanner": 2)"), SceneLoadError);
    EXPECT_THROW(build(R"(, "adsPosition": 7)"), SceneLoadError);
}

TEST(AdsManager_ZLRecord, FieldsAreRegisteredInDeclarationOrder) {
    Engine e;
    AdsManager_ZL& facade = e.createObject("Ads").add<AdsManager_ZL>();
    const char* fields[] = {"IsForFamily",      "adCaller",
                            "admobAppID",       "admobBanner",
                            "admobBigBanner",   "admobFailoverBanner",
                            "admobInterstial",  "admobRewardedInterstial",
                            "admobRewarded",    "adsPosition",
                            "bannerType",       "showBanner",
                            "wantToSkipFirstAd"};
    const auto& registered = facade.type()->fields;
    ASSERT_EQ(registered.size(), std::size(fields));
    for (std::size_t i = 0; i < std::size(fields); ++i) EXPECT_EQ(registered[i].name, fields[i]);
}

}  // namespace
}  // namespace ts
