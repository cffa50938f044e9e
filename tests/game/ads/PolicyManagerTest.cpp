// The privacy consent: the panel on a first launch, the event before the key at acceptance, the
// event again at every later creation, a stored 2 not counting, and iPhone leaving it out.
#include <filesystem>

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/AssetCatalogue.h"
#include "engine/scene/SceneLoader.h"
#include "game/ads/PolicyManager.h"
#include "game/menus/WebPages.h"
#include "game/save/PrefKeys.h"
#include "tests/game/ads/AdsFixture.h"

namespace ts::test {
namespace {

// Relaunches the game over one preference file per test, so that consent stored by one launch is
// read by the next. launch() rebuilds the engine and the "Privacy" object; the tests then compare
// the panel's state with accepted, the list filled by the acceptance listener. That list belongs
// to the fixture and survives a launch, so tests clear it before the launch they check. The last
// test leaves the fixture aside and loads a scene from JSON in which acceptance is bound to the
// start of the ads.
class PolicyTest : public ::testing::Test {
  protected:
    PolicyTest()
        : file_(std::filesystem::temp_directory_path() /
                ("trailspin-policy-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite")) {
        // The file name repeats when the seed and the test name do, so a run that ended early
        // could leave a stored consent behind, and a first launch would then read it.
        removeFile();
    }
    ~PolicyTest() override {
        // Members outlive the destructor's body, so without this reset the engine would still hold
        // the store while its file is removed.
        engine_.reset();
        removeFile();
    }

    /// A launch of the game on the same preference file: the menu with its consent panel.
    void launch(Platform platform = Platform::Android) {
        // The previous launch ends before the file is opened again. Its objects go with it, so
        // policyPanel, privacyRoot and policy are valid only until the next launch.
        engine_.reset();
        Engine::Options options;
        options.prefs = PreferenceStore::openFile(file_);
        engine_ = std::make_unique<Engine>(std::move(options));
        engine_->app().setPlatform(platform);
        // The tree is put together detached because the component acts during install(): a
        // listener added after that would miss the event that a later launch fires at once.
        auto root = detachedObject(*engine_, "Privacy");
        policyPanel = &root->adoptChild(std::make_unique<SceneObject>(*engine_, "PolicyPanel"));
        policyPanel->setActive(false);
        policy = &root->add<PolicyManager>();
        policy->PolicyPanel = Ref<SceneObject>(policyPanel);
        // Reading the key at the moment of firing records the order of steps: 0 means that the
        // event ran before the key was written, 1 that the consent was already stored.
        policy->OnAcceptPolicy.addListener(
            [this] { accepted.push_back(engine_->prefs().getInt(keys::PrivacyPolicy, 0)); });
        privacyRoot = &engine_->install(std::move(root));
    }
    Engine& engine() { return *engine_; }

    SceneObject* policyPanel = nullptr;
    SceneObject* privacyRoot = nullptr;
    PolicyManager* policy = nullptr;
    /// The stored value a listener read at each firing of the acceptance event.
    std::vector<int> accepted;

  private:
    void removeFile() {
        // SQLite can keep "-wal" and "-shm" files beside the database. The error_code overload
        // lets a missing file pass without an exception.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::error_code ec;
            std::filesystem::remove(file_.string() + suffix, ec);
        }
    }
    std::filesystem::path file_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(PolicyTest, AFirstLaunchShowsThePanelAndWaitsForAcceptance) {
    launch();
    EXPECT_TRUE(policyPanel->activeSelf());
    EXPECT_TRUE(accepted.empty());
    policy->AcceptOurPrivacyPolicy();
    EXPECT_EQ(accepted, std::vector<int>{0});  // the event runs before the key is written
    EXPECT_EQ(engine().prefs().getInt(keys::PrivacyPolicy), 1);
    EXPECT_FALSE(policyPanel->activeSelf());
}

TEST_F(PolicyTest, EveryLaterLaunchFiresTheEventWithoutThePanel) {
    launch();
    policy->AcceptOurPrivacyPolicy();
    // The second round shows that the event comes with each launch and not just with the first one
    // after acceptance.
    for (int i = 0; i < 2; ++i) {
        accepted.clear();
        launch();
        EXPECT_EQ(accepted, std::vector<int>{1});
        EXPECT_FALSE(policyPanel->activeSelf());
    }
}

TEST_F(PolicyTest, OnlyAStoredOneCountsAsAccepted) {
    // A stored 0 behaves like a missing key, and 2 and -1 show that the check is for exactly 1,
    // not for a non-zero or positive value.
    for (int stored : {2, -1, 0}) {
        SCOPED_TRACE(stored);
        // This launch only provides an engine to write the value with; the launch after the clear
        // is the one checked.
        launch();
        engine().prefs().setInt(keys::PrivacyPolicy, stored);
        accepted.clear();
        launch();
        EXPECT_TRUE(policyPanel->activeSelf());
        EXPECT_TRUE(accepted.empty());
    }
}

TEST_F(PolicyTest, OnIPhoneTheComponentTakesItsObjectOutAndNothingElse) {
    launch();
    policy->AcceptOurPrivacyPolicy();
    accepted.clear();
    // The consent is already stored here, so the empty list is due to the platform: on Android the
    // same file would fire the event.
    launch(Platform::IPhone);
    EXPECT_FALSE(privacyRoot->activeSelf());
    EXPECT_TRUE(accepted.empty());
    EXPECT_FALSE(policyPanel->activeSelf());  // left as it was
}

TEST_F(PolicyTest, VisitWebsiteOpensTheConfiguredPageOrTheRunsSetting) {
    launch();
    // The run's setting is used while the component has no url of its own; once url is set, it
    // takes precedence.
    WebPages::of(engine()).privacy = "https://privacy.example/settings";
    policy->VisitWebsite();
    policy->url = "https://privacy.example/scene";
    policy->VisitWebsite();
    EXPECT_EQ(engine().app().openedUrls(),
              (std::vector<std::string>{"https://privacy.example/settings",
                                        "https://privacy.example/scene"}));
}

// The system's one consent signal: the acceptance bound in the scene starts advertising.
TEST(PolicyInAScene, AcceptanceBoundToCallAdsNowStartsTheAdService) {
    AdsWorld world;
    Engine& e = world.engine();
    const std::string text = R"({"objects": [
        {"name": "Ads", "components": [
            {"type": "AdsManager_ZL", "admobInterstial": "i", "admobRewarded": "r",
             "admobRewardedInterstial": "ri", "admobBanner": "b"},
            {"type": "IntitializeAdmob"},
            {"type": "RewardedInterstitial"},
            {"type": "AdsInitilizer"}]},
        {"name": "Privacy", "children": [{"name": "PolicyPanel", "active": false}],
         "components": [{"type": "PolicyManager", "PolicyPanel": "/Privacy/PolicyPanel",
             "url": "https://privacy.example/page",
             "OnAcceptPolicy": [{"target": "/Ads", "call": "AdsInitilizer.CallAdsNow"}]}]}]})";
    auto roots = SceneLoader::build(e, SceneLoader::parse(text, "menu.json"), "menu.json",
                                    AssetCatalogue::fromJson(nlohmann::json::object()));
    // install() takes over each root, so the objects are looked up by path from here on.
    for (auto& root : roots) e.install(std::move(root));
    SceneObject* panel = e.findPath("/Privacy/PolicyPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf());
    IntitializeAdmob* service = e.findPath("/Ads")->get<IntitializeAdmob>();
    // Time passes without consent first, to show that nothing in the scene starts the network by
    // itself.
    world.run(3);
    EXPECT_FALSE(e.state<AdNetwork>().isInitialized());
    e.findPath("/Privacy")->get<PolicyManager>()->AcceptOurPrivacyPolicy();
    EXPECT_FALSE(panel->activeSelf());
    world.run(1 + kLatency + 0.1);
    EXPECT_TRUE(service->IsInitialized);
}

}  // namespace
}  // namespace ts::test
