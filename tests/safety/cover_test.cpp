// The gem shop over each of its hosts (the map, the power-up shop, the
// result box): a tap on it changes nothing beneath, the driver neither lists
// nor clicks what it covers, and the host's balance shows a purchase once the
// gem shop closes.
#include <functional>
#include <vector>

#include "SafetyFixture.h"
#include "display/Currency.h"
#include "engine/app/App.h"
#include "parts/game/NbxGame.h"
#include "parts/menus/GemShop.h"
#include "parts/menus/MenuOvers.h"
#include "states/Home.h"

namespace {

using safety::Box;
using safety::buttonsOf;

constexpr const char* kPurchased = "Congratulations!\nPurchase Completed!";

class GemShopCover : public safety::WholeGame {
protected:
    void SetUp() override {
        start(portal.baseUrl(), e2e::Launch{"android", {}});
        ASSERT_TRUE(startedUp()) << state().dump();
    }
    // Opens the gem shop from the host's plus button; what was listed before.
    std::map<std::string, Box> openGemShop() {
        const auto beneath = buttonsOf(state());
        EXPECT_TRUE(ok("click " + std::string(Currency::GEMS_SHOP))) << state()["buttons"].dump();
        frames(2);
        return beneath;
    }
    // Every button beneath is gone from `state` and refuses `click`; then
    // each is tapped where it lies, unless the gem shop has a button of its
    // own there. Returns the number of taps.
    int tapThrough(const std::map<std::string, Box>& beneath) {
        const auto over = buttonsOf(state());
        EXPECT_TRUE(over.count("gemShopItem0") && over.count(GemShop::BACK_NAME)) << state()["buttons"].dump();
        int taps = 0;
        for (const auto& [name, box] : beneath) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(over.count(name)) << "listed under the gem shop";
            const eng::Value refused = run("click " + name);
            EXPECT_EQ(refused["ok"], false);
            bool onShop = false;
            for (const auto& [shopName, shopBox] : over) onShop = onShop || shopBox.contains(box.cx(), box.cy());
            if (onShop) continue;
            EXPECT_TRUE(tapAt(box.cx(), box.cy()));
            ++taps;
        }
        frames(60);
        return taps;
    }
    // What a tap beneath could have changed.
    eng::Value footprint() {
        eng::Value s = state();
        return eng::Value{{"state", s["state"]}, {"menu", s["menu"]},
                          {"user", s["user"]},   {"map", s.contains("map") ? s["map"] : eng::Value()},
                          {"popup", s["popup"]}, {"level", User::currentLevel}};
    }
    std::shared_ptr<Home> home() { return std::dynamic_pointer_cast<Home>(program->app().currentState()); }

    online_test::LocalPortal portal;
};

TEST_F(GemShopCover, TheMapBeneathHearsNoTap) {
    ASSERT_TRUE(toMap());
    const eng::Value before = footprint();
    const auto beneath = openGemShop();
    ASSERT_TRUE(beneath.count("slot1") && beneath.count("btnMapClose"));
    EXPECT_GE(tapThrough(beneath), 2);
    EXPECT_EQ(footprint(), before);
    EXPECT_EQ(stateName(), "Map");

    ASSERT_TRUE(ok(std::string("click ") + GemShop::BACK_NAME));
    frames(2);
    EXPECT_TRUE(buttonsOf(state()).count("slot1")) << "the map is in reach again";
}

TEST_F(GemShopCover, ThePowerUpShopBeneathSellsNothingAndShowsThePurchaseAfter) {
    User::gems = 200;
    ASSERT_TRUE(toLevelOne()) << state().dump();
    const eng::Value before = footprint();
    const auto beneath = openGemShop();
    ASSERT_TRUE(beneath.count("shopItem1") && beneath.count("btnShopGameBack"));
    EXPECT_GE(tapThrough(beneath), 6);
    EXPECT_EQ(footprint(), before);
    EXPECT_EQ(User::gems, 200u);

    // A tea cup bought here shows on the power-up shop's own bar once back.
    ASSERT_TRUE(ok("click gemShopItem0"));
    ASSERT_TRUE(until([] { return message() == kPurchased; }, 600));
    EXPECT_EQ(User::gems, 1200u);
    ASSERT_TRUE(ok("tap " + std::to_string(state()["stage"][0].get<double>() / 2) + " " +
                   std::to_string(state()["stage"][1].get<double>() / 2)));
    EXPECT_EQ(message(), "");
    ASSERT_TRUE(ok(std::string("click ") + GemShop::BACK_NAME));
    frames(2);
    std::vector<std::string> bars;
    std::function<void(const eng::DisplayObject&)> walk = [&](const eng::DisplayObject& o) {
        if (!o.visible()) return;
        if (auto* bar = dynamic_cast<const Currency*>(&o)) bars.push_back(bar->gemsText());
        if (auto* c = dynamic_cast<const eng::Container*>(&o))
            for (const auto& child : c->children()) walk(*child);
    };
    walk(program->app().stage());
    EXPECT_EQ(bars, std::vector<std::string>{"1200"});
}

TEST_F(GemShopCover, TheResultBoxBeneathStartsNoLevel) {
    ASSERT_TRUE(toLevelOne()) << state().dump();
    // The level's end, as the running game announces a cleared level.
    ASSERT_TRUE(home() && home()->game());
    home()->game()->routeApp("LvlComplete");
    frames(30);
    ASSERT_EQ(state()["menu"], MenuOvers::RESULT_BOX);
    const eng::Value before = footprint();
    const auto beneath = openGemShop();
    ASSERT_TRUE(beneath.count("btnLvlCompNext") && beneath.count("btnLvlRetry")) << state()["buttons"].dump();
    EXPECT_GE(tapThrough(beneath), 1);
    EXPECT_EQ(footprint(), before);  // still the box: no level 2 started
}

}  // namespace
