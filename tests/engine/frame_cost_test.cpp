// What makes a frame cheap must not change what it does: the desktop's
// present step skips only frames that repeat the last one, an opaque
// full-screen picture still hides what lies under it, the juggler's
// constant-time bookkeeping keeps its order and removal rules, and
// enter-frame listeners are found as before.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/app/App.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Texture.h"

using namespace eng;

namespace {

struct Presenting : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(app.init());
        quad = make<Quad>(100, 100, 0xFF0000);
        app.stage().addChild(quad);
    }
    void TearDown() override { Juggler::main().purge(); }
    static Options headless() {
        Options o;
        o.headless = true;
        return o;
    }
    // The presented pixel at screen (x, y), as 0xRRGGBB.
    std::uint32_t pixel(int x, int y) {
        std::uint8_t p[4] = {};
        SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(app.renderer(), &r, SDL_PIXELFORMAT_RGBA32, p, 4);
        return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    }
    App app{AppConfig{808, 1152}, headless()};
    Ref<Quad> quad;
};

}  // namespace

TEST_F(Presenting, OnlyFramesThatDifferFromTheLastArePresented) {
    EXPECT_TRUE(app.presentIfChanged());  // the first frame
    EXPECT_FALSE(app.presentIfChanged());
    EXPECT_FALSE(app.presentIfChanged());

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"moved", [&] { quad->setX(10); }},
        {"faded", [&] { quad->setAlpha(0.5); }},
        {"hidden", [&] { quad->setVisible(false); }},
        {"shown again", [&] { quad->setVisible(true); }},
        {"recoloured", [&] { quad->setColor(0x00FF00); }},
        {"a child added", [&] { app.stage().addChild(make<Quad>(5, 5, 0x0000FF)); }},
        {"a picture's pixels made",
         [&] { app.stage().addChild(make<Image>(Texture::fromBitmap(Bitmap(4, 4, 0xFFFFFFFF)))); }},
        {"asked for (window shown again)", [&] { app.requestPresent(); }},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_TRUE(app.presentIfChanged()) << c.what;
        EXPECT_FALSE(app.presentIfChanged()) << "still after " << c.what;
    }
    quad->setX(10);  // the value it has: nothing changes
    EXPECT_FALSE(app.presentIfChanged());
}

TEST_F(Presenting, RunningTweensPresentEveryFrameUntilTheyEnd) {
    app.presentIfChanged();
    Juggler::main().tween(quad, 0.1, "linear")->moveTo(60, 0);
    int presented = 0, frames = 0;
    for (; frames < 12; ++frames) {
        app.runFrame();
        presented += app.presentIfChanged();
    }
    EXPECT_GE(presented, 6);  // every frame of the 0.1 s tween
    EXPECT_LT(presented, frames);
    EXPECT_EQ(quad->x(), 60);
    EXPECT_FALSE(app.presentIfChanged());
}

TEST_F(Presenting, AnOpaqueFullScreenPictureStillHidesWhatLiesUnder) {
    auto covering = [&](double w, double h) {
        auto tex = Texture::fromBitmap(Bitmap(8, 8, 0xFF0000FF));
        tex->page()->setOpaque(true);
        auto img = make<Image>(tex);
        img->setWidth(w);
        img->setHeight(h);
        return img;
    };
    auto full = covering(app.stage().stageWidth(), app.stage().stageHeight());
    app.stage().addChild(full);
    app.stage().addChild(make<Quad>(10, 10, 0x00FF00));  // on top of it: drawn
    ASSERT_TRUE(app.presentIfChanged());
    EXPECT_EQ(pixel(50, 50), 0x0000FFu);  // the red quad under it stays hidden
    EXPECT_EQ(pixel(5, 5), 0x00FF00u);
    EXPECT_EQ(pixel(700, 1100), 0x0000FFu);

    full->setWidth(app.stage().stageWidth() / 2);  // no longer covers everything
    ASSERT_TRUE(app.presentIfChanged());
    EXPECT_EQ(pixel(50, 50), 0x0000FFu);
    EXPECT_EQ(pixel(700, 1100), 0x000000u);  // the stage colour: cleared
    full->setWidth(app.stage().stageWidth());
    full->setAlpha(0.5);  // see-through: the quad shows under it
    ASSERT_TRUE(app.presentIfChanged());
    const std::uint32_t p = pixel(50, 50);
    EXPECT_GT(p >> 16, 0x40u) << std::hex << p;
}

TEST(JugglerSlots, RemovalsInAndBetweenAdvancesKeepOrderAndContains) {
    Juggler j;
    std::vector<int> log;
    std::vector<Ref<DelayedCall>> calls;
    for (int i = 0; i < 100; ++i) {
        auto d = make<DelayedCall>([&log, i] { log.push_back(i); }, 1.0, 0);
        calls.push_back(d);
        j.add(d);
        j.add(d);  // idempotent
    }
    EXPECT_EQ(j.size(), 100u);
    for (int i = 0; i < 100; i += 2) j.remove(calls[std::size_t(i)].get());  // between advances
    EXPECT_EQ(j.size(), 50u);
    EXPECT_FALSE(j.contains(calls[0].get()));
    EXPECT_TRUE(j.contains(calls[1].get()));
    j.add(calls[0]);  // back in, at the end
    j.advanceTime(1.0);
    std::vector<int> expected;
    for (int i = 1; i < 100; i += 2) expected.push_back(i);
    expected.push_back(0);
    EXPECT_EQ(log, expected);

    // During an advance: a later object removed by an earlier one is not
    // advanced; one that removes itself finishes its own call.
    log.clear();
    Juggler k;
    Ref<DelayedCall> self, later;
    self = make<DelayedCall>([&] { log.push_back(1), k.remove(self.get()), k.remove(later.get()); }, 1.0, 0);
    later = make<DelayedCall>([&] { log.push_back(2); }, 1.0, 0);
    auto last = make<DelayedCall>([&] { log.push_back(3); }, 1.0, 0);
    for (auto& d : {self, later, last}) k.add(d);
    k.advanceTime(1.0);
    k.advanceTime(1.0);
    EXPECT_EQ(log, (std::vector<int>{1, 3, 3}));
    EXPECT_EQ(k.size(), 1u);
    EXPECT_TRUE(k.contains(last.get()));
    Juggler other;
    other.add(last);  // an object moves between jugglers
    EXPECT_FALSE(k.contains(last.get()));
    EXPECT_TRUE(other.contains(last.get()));
}

TEST(JugglerSlots, TweensOfAnObjectAreFoundAndRemoved) {
    Juggler j;
    auto a = make<Quad>(1, 1), b = make<Quad>(1, 1);
    j.tween(a, 1)->moveTo(10, 0);
    j.tween(b, 1)->moveTo(10, 0);
    j.tween(a, 1)->fadeTo(0);
    EXPECT_TRUE(j.containsTweens(a.get()));
    j.removeTweens(a.get());
    EXPECT_FALSE(j.containsTweens(a.get()));
    EXPECT_TRUE(j.containsTweens(b.get()));
    EXPECT_EQ(j.size(), 1u);
    j.advanceTime(1);
    EXPECT_EQ(a->x(), 0);
    EXPECT_EQ(b->x(), 10);
}

TEST(EnterFrameListeners, FoundByTheirOwnSlotWithSnapshotRules) {
    Options o;
    o.headless = true;
    App app(AppConfig{808, 1152}, o);
    ASSERT_TRUE(app.init());
    auto q = make<Quad>(1, 1);
    app.stage().addChild(q);
    EXPECT_FALSE(q->hasEnterFrameListener());
    std::vector<std::string> log;
    Subscription late;
    auto first = q->on("enterFrame", [&] {
        log.push_back("first");
        if (!late.active()) late = q->on("enterFrame", [&] { log.push_back("late"); });  // waits a frame
    });
    EXPECT_TRUE(q->hasEnterFrameListener());
    EXPECT_TRUE(q->hasListener("enterFrame"));
    app.runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    app.runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "late"}));
    q->dispatchEventWith("enterFrame");  // by name, as any event: the same listeners
    EXPECT_EQ(log.size(), 5u);
    q->off("enterFrame");
    EXPECT_FALSE(q->hasEnterFrameListener());
    EXPECT_FALSE(first.active());
    app.runFrame();
    EXPECT_EQ(log.size(), 5u);
}
