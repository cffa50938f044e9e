/*
 * Runs BannerView objects against a simulated AdNetwork and compares the events they raise with an
 * ordered log. The harness supplies the network, the time moved by run() and frame(), and the
 * `seen` log that the handlers append to. A typical test creates a view, loads it, moves time
 * forward so that pending results reach the handlers, then checks both the log and the view's own
 * state. Sizes and positions are checked as plain values, without any view.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/adnet/BannerView.h"
#include "tests/engine/adnet/AdNetworkHarness.h"

namespace ts {
namespace {

class AdNetworkBannerView : public ::testing::Test, public test::AdNetworkHarness {
  protected:
    // Subscribes before the caller can start a load, so no event is missed. The handlers write to
    // the fixture's log, which all views made by one test share, so entries do not tell which view
    // raised them.
    std::shared_ptr<BannerView> make(const std::string& unit = "banner",
                                     AdSize size = AdSize::standard(),
                                     AdPosition position = AdPosition::Bottom) {
        auto view = BannerView::create(network, unit, size, position);
        view->onLoaded.subscribe([this] { seen.push_back("loaded"); });
        view->onFailedToLoad.subscribe(
            [this](const AdError& e) { seen.push_back("failed: " + e.message); });
        view->onOpened.subscribe([this] { seen.push_back("opened"); });
        view->onClosed.subscribe([this] { seen.push_back("closed"); });
        return view;
    }
};

TEST_F(AdNetworkBannerView, LoadsAndIsShownFromCreation) {
    auto view = make("banner", AdSize::smart(), AdPosition::Top);
    // Shown and loaded are independent states: a new view already counts as shown while it holds
    // no ad.
    EXPECT_TRUE(view->isShown());
    EXPECT_FALSE(view->isLoaded());
    view->load(AdRequest{});
    run(0.5);
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded"}));
    EXPECT_TRUE(view->isLoaded());
    EXPECT_EQ(view->position(), AdPosition::Top);
    EXPECT_EQ(view->size(), AdSize::smart());
    view->hide();
    EXPECT_FALSE(view->isShown());
    EXPECT_TRUE(view->isLoaded()) << "hiding keeps the ad";
    view->show();
    EXPECT_TRUE(view->isShown());
}

TEST_F(AdNetworkBannerView, LoadFailuresCarryAText) {
    struct Case {
        const char* name;
        bool fill;
        std::string unit;
        AdSize size;
        std::string expected;
    };
    // Bad requests fail through the same event as a missing fill. An adaptive banner of width 0
    // still gets the minimum height of 50, hence "0 x 50" in its message.
    const std::vector<Case> cases = {
        {"no fill", false, "b1", AdSize::standard(), "failed: No fill for ad unit 'b1'."},
        {"empty unit", true, "", AdSize::standard(),
         "failed: Invalid ad request: the ad unit id is empty."},
        {"zero width", true, "b2", AdSize::custom(0, 50),
         "failed: Invalid ad request: a banner cannot be 0 x 50."},
        {"zero height", true, "b3", AdSize::custom(300, 0),
         "failed: Invalid ad request: a banner cannot be 300 x 0."},
        {"adaptive at no width", true, "b4", AdSize::adaptive(0),
         "failed: Invalid ad request: a banner cannot be 0 x 50."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one network and one log, so both are reset here; otherwise the fill
        // switched off by the first case would hide the request errors of the later ones.
        seen.clear();
        network.setFill(c.fill);
        auto view = make(c.unit, c.size);
        view->load(AdRequest{});
        run(0.5);
        EXPECT_EQ(seen, std::vector<std::string>{c.expected});
        EXPECT_FALSE(view->isLoaded());
    }
}

TEST_F(AdNetworkBannerView, SizesKeepTheirShape) {
    struct Case {
        AdSize size;
        int width, height;
    };
    // The adaptive heights fit 50/320 of the width, rounded down and held between 50 and 90: 400
    // gives 62.5, so 62, while 1280 would give 200, so 90. INT_MAX checks that the arithmetic does
    // not overflow. A smart banner has width 0 and is valid all the same.
    for (const Case& c : std::vector<Case>{{AdSize::standard(), 320, 50},
                                           {AdSize::smart(), 0, 50},
                                           {AdSize::adaptive(320), 320, 50},
                                           {AdSize::adaptive(400), 400, 62},
                                           {AdSize::adaptive(1280), 1280, 90},
                                           {AdSize::adaptive(INT_MAX), INT_MAX, 90},
                                           {AdSize::mediumRectangle(), 300, 250}}) {
        EXPECT_EQ(c.size.width, c.width);
        EXPECT_EQ(c.size.height, c.height);
        EXPECT_TRUE(c.size.valid());
    }
}

TEST_F(AdNetworkBannerView, PositionsAreNumberedZeroToSix) {
    const std::vector<AdPosition> order = {
        AdPosition::Top,        AdPosition::Bottom,      AdPosition::TopLeft, AdPosition::TopRight,
        AdPosition::BottomLeft, AdPosition::BottomRight, AdPosition::Center};
    // Pins the number of each position, so reordering the enum shows up here. The indices just
    // outside the range, -1 and 7, give no position instead of a neighbouring one.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(adPositionFromIndex(i), order[i]) << i;
    EXPECT_EQ(adPositionFromIndex(-1), std::nullopt);
    EXPECT_EQ(adPositionFromIndex(7), std::nullopt);
}

TEST_F(AdNetworkBannerView, DestroyedViewToleratesEveryLaterCall) {
    auto view = make();
    view->load(AdRequest{});
    view->destroy();
    EXPECT_TRUE(network.banners().empty());
    view->load(AdRequest{});
    view->show();
    view->hide();
    view->click();
    view->destroy();
    // Twice the time a load needs, so a result that survived destroy() would have reached the log
    // by now.
    run(1.0);
    EXPECT_TRUE(seen.empty()) << "the load under way is dropped too";
    EXPECT_TRUE(view->isDestroyed());
    EXPECT_FALSE(view->isShown());
    EXPECT_FALSE(view->isLoaded());
}

TEST_F(AdNetworkBannerView, AReplacedViewStaysOnScreenUntilDestroyed) {
    // A game that drops its reference without destroying the view leaves it showing, as on a phone.
    auto first = make("one");
    first->load(AdRequest{});
    // A weak pointer watches the first view without keeping it alive, so the network's own
    // reference is what the checks below depend on.
    std::weak_ptr<BannerView> firstAlive = first;
    first = make("two");
    first->load(AdRequest{});
    run(0.5);
    ASSERT_EQ(network.banners().size(), 2u);
    EXPECT_EQ(network.banners()[0]->unitId(), "one");
    EXPECT_TRUE(network.banners()[0]->isLoaded());
    // The strong pointer from lock() lives only until the end of this statement, which lets the
    // view expire before the check below.
    firstAlive.lock()->destroy();
    ASSERT_EQ(network.banners().size(), 1u);
    EXPECT_EQ(network.banners()[0]->unitId(), "two");
    EXPECT_TRUE(firstAlive.expired()) << "destroying released the network's hold";
}

TEST_F(AdNetworkBannerView, ClickOpensAndClosesALoadedShownView) {
    auto view = make();
    // Ignored because nothing is loaded yet; the click after hide() is ignored because the view is
    // not on screen.
    view->click();
    view->load(AdRequest{});
    run(0.5);
    view->hide();
    view->click();
    frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded"}));
    view->show();
    view->click();
    EXPECT_EQ(seen.size(), 1u) << "never inside the call";
    frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "opened", "closed"}));
}

TEST_F(AdNetworkBannerView, ViewsOutlivingTheirNetworkIgnoreCalls) {
    auto harness = std::make_unique<test::AdNetworkHarness>();
    auto view = BannerView::create(harness->network, "orphan", AdSize::standard(), AdPosition::Top);
    // Destroys the network while the view lives on, so the calls below must notice that it is gone
    // and must not start a load.
    harness.reset();
    view->load(AdRequest{});
    view->click();
    view->destroy();
    EXPECT_TRUE(view->isDestroyed());
    EXPECT_FALSE(view->isLoading());
}

}  // namespace
}  // namespace ts
