// The shared display helpers: the reward burst (one per owner), the grey
// filter and the labelled input factory.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "Constantes.h"
#include "am/Assets.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Quad.h"
#include "engine/display/filters/ColorMatrixFilter.h"
#include "engine/display/filters/GlowFilter.h"
#include "utils/Brust.h"
#include "utils/ColorUtils.h"
#include "utils/Inputs.h"

namespace {

// Side of the square test texture; the centred pivot is therefore expected at 32, 32.
constexpr double BURST_SIZE = 64;

class BurstTest : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::getInstance().manager().addTexture(Brust::TEXTURE,
                                                   eng::Texture::fromBitmap(eng::Bitmap(BURST_SIZE, BURST_SIZE), 1));
        stage->addChild(ownerA);
        stage->addChild(ownerB);
    }
    void TearDown() override { Assets::getInstance().manager().removeTexture(Brust::TEXTURE, false); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) apptest::frame(*stage);
    }
    // Both images of the burst have turned exactly this many frames.
    static void expectTurned(const Brust& b, int n, const char* who) {
        // Stops before the images are dereferenced if the burst is not active. A failed ASSERT
        // leaves only this helper, so the calling test carries on.
        ASSERT_TRUE(b.active()) << who;
        EXPECT_NEAR(b.back()->rotation(), n * Brust::BACK_TURN, 1e-9) << who;
        EXPECT_NEAR(b.front()->rotation(), n * Brust::FRONT_TURN, 1e-9) << who;
    }

    eng::Ref<eng::Stage> stage = eng::make<eng::Stage>(808, 1152);
    eng::Ref<eng::Container> ownerA = eng::make<eng::Container>();
    eng::Ref<eng::Container> ownerB = eng::make<eng::Container>();
};

// Child order is drawing order: the half-transparent back image is child 0 and the opaque front
// image child 1.
TEST_F(BurstTest, ImagesAreCentredOnThePointFaintOneUnderneath) {
    Brust b;
    b.init(*ownerA, 300, 400);
    ASSERT_EQ(ownerA->numChildren(), 2);
    EXPECT_EQ(ownerA->getChildAt(0), b.back());
    EXPECT_EQ(ownerA->getChildAt(1), b.front());
    for (const auto& img : {b.back(), b.front()}) {
        EXPECT_EQ(img->x(), 300);
        EXPECT_EQ(img->y(), 400);
        EXPECT_EQ(img->pivotX(), BURST_SIZE / 2);
        EXPECT_EQ(img->pivotY(), BURST_SIZE / 2);
    }
    EXPECT_DOUBLE_EQ(b.back()->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(b.front()->alpha(), 1);
}

TEST_F(BurstTest, TurnsByAFixedStepPerFrameWhateverTheFrameTime) {
    Brust b;
    b.init(*ownerA, 0, 0);
    // The three frames last about 0.52 s together, yet the expected turn is exactly three steps. A
    // turn scaled by elapsed time would fail here.
    for (double dt : {1.0 / 60, 0.5, 0.001}) apptest::frame(*stage, dt);
    expectTurned(b, 3, "A");
}

// B starts ten frames after A, so the counts differ: 20 and 10, then 25 for A once B is gone.
// Frame state shared between bursts would show up as a wrong count.
TEST_F(BurstTest, TwoOwnersTurnOnTheirOwnAndDestroyingOneLeavesTheOther) {
    Brust a, b;
    a.init(*ownerA, 100, 100);
    frames(10);
    b.init(*ownerB, 200, 200);
    frames(10);
    expectTurned(a, 20, "A keeps turning once B starts");
    expectTurned(b, 10, "B");
    EXPECT_EQ(ownerA->numChildren(), 2);
    EXPECT_EQ(ownerB->numChildren(), 2);

    // Held across destroy so that the image can still be asked whether it was disposed.
    const auto bBack = b.back();
    b.destroy();
    EXPECT_FALSE(b.active());
    EXPECT_EQ(ownerB->numChildren(), 0);
    EXPECT_TRUE(bBack->isDisposed());
    frames(5);
    expectTurned(a, 25, "A after B is destroyed");
    EXPECT_EQ(ownerA->numChildren(), 2);
}

TEST_F(BurstTest, DestroyTwiceAfterTheOwnerWentOrWithoutInitIsHarmless) {
    Brust never;
    // A burst that was never given an owner has no images and no listener to remove, and destroy
    // has to cope with that.
    never.destroy();

    Brust b;
    b.init(*ownerA, 0, 0);
    const auto front = b.front();
    b.destroy();
    b.destroy();
    EXPECT_TRUE(front->isDisposed());
    EXPECT_EQ(ownerA->numChildren(), 0);

    // The owner disposed (its images with it) before the burst is destroyed.
    {
        // The block ends the burst's life before the last frame is stepped, so a handler surviving
        // the destructor would run on a gone object.
        Brust late;
        late.init(*ownerB, 0, 0);
        // Disposes the owner together with its children, so destroy meets images that are already
        // gone. The fixture's own reference keeps the container object itself alive.
        ownerB->removeFromParent(true);
        frames(1);
        late.destroy();
    }  // and the destructor destroys once more
    frames(1);
}

TEST_F(BurstTest, SecondInitOnOneOwnerReplacesItsBurst) {
    Brust b;
    b.init(*ownerA, 0, 0);
    frames(4);
    const auto oldBack = b.back();
    b.init(*ownerA, 50, 60);
    EXPECT_TRUE(oldBack->isDisposed());
    EXPECT_EQ(ownerA->numChildren(), 2);
    frames(3);
    // The second init starts the count again: four frames before it and three after it give 3. A
    // handler left over from the first init would turn the new images twice a frame, giving 6.
    expectTurned(b, 3, "one frame handler, not two");
}

TEST_F(BurstTest, DestructorStopsTheTurning) {
    {
        Brust b;
        b.init(*ownerA, 0, 0);
    }
    EXPECT_EQ(ownerA->numChildren(), 0);
    // Removing the images is not enough; a listener that stayed on the owner would call into the
    // destroyed burst on the next frame.
    EXPECT_FALSE(ownerA->hasListener("enterFrame"));
    frames(2);  // no handler left pointing at the gone burst
}

TEST_F(BurstTest, MissingArtIsLoggedAndTheBurstStillRuns) {
    // Takes away what SetUp registered, so init finds no texture. Both images must still exist,
    // since expectTurned reads their rotation.
    Assets::getInstance().manager().removeTexture(Brust::TEXTURE, false);
    apptest::LogCapture log;
    Brust b;
    b.init(*ownerA, 0, 0);
    EXPECT_TRUE(log.contains("White_Brust"));
    frames(2);
    expectTurned(b, 2, "A");
}

TEST(ColorUtils, ApplyGreyReplacesAnyFilterWithAFullyDesaturatedMatrix) {
    auto img = eng::make<eng::Quad>(10, 10);
    img->setFilter(eng::make<eng::GlowFilter>(0xFF0000));
    ColorUtils::applyGrey(*img);
    // A plain pointer that does not own the filter: it is usable while the image holds that
    // filter, so after the second applyGrey it is only compared, never dereferenced.
    auto* grey = dynamic_cast<eng::ColorMatrixFilter*>(img->filter().get());
    ASSERT_NE(grey, nullptr) << "the glow is replaced, not kept";

    struct Case {
        std::uint8_t r, g, b;
    };
    // Pure red, for example, should come out near 0.299 * 255 = 76.2 in all three channels. White
    // must stay white, because the weights add up to 1.
    for (const Case& c : {Case{255, 0, 0}, Case{0, 200, 40}, Case{255, 255, 255}, Case{10, 20, 250}}) {
        std::uint8_t px[4] = {c.r, c.g, c.b, 255};
        grey->applyTo(px);
        const double luma = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
        // A tolerance of 1 allows for the result being stored as a whole byte; the three channels
        // must still agree exactly, and alpha must not change.
        EXPECT_NEAR(px[0], luma, 1.0) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_EQ(px[0], px[1]);
        EXPECT_EQ(px[1], px[2]);
        EXPECT_EQ(px[3], 255);
    }

    // Greying twice leaves one grey filter, not a stack.
    ColorUtils::applyGrey(*img);
    EXPECT_NE(img->filter().get(), grey);
    EXPECT_NE(dynamic_cast<eng::ColorMatrixFilter*>(img->filter().get()), nullptr);
}

TEST(Inputs, FieldBoxAndInputSitUnderTheLabel) {
    struct Case {
        double x, y, w, h, scale;
        double boxX, boxY;  // the input stands 5 px right of the box, same top
    };
    // The box starts 5 px above the drawn bottom of the label: 0 + 40 - 5 = 35, 300 + 50 - 5 =
    // 345, and with scale 2, 80 + 60 - 5 = 135. Its x is the label's x, negative or not.
    const Case cases[] = {
        {0, 0, 200, 40, 1, 0, 35},
        {120, 300, 300, 50, 1, 120, 345},
        {-10, 80, 100, 30, 2, -10, 135},  // a scaled label: its drawn bottom counts
    };
    for (const Case& c : cases) {
        auto container = eng::make<eng::Container>();
        auto label = eng::make<eng::Quad>(c.w, c.h);
        label->setPosition(c.x, c.y);
        label->setScale(c.scale);
        // The label is added first and so is child 0; create then adds the box as child 1 and the
        // input as child 2, on top, which the index checks below rely on.
        container->addChild(label);

        auto input = Inputs::create(*label, "hello@nimbrax", *container);
        ASSERT_NE(input, nullptr);
        ASSERT_EQ(container->numChildren(), 3) << c.y;
        auto box = std::dynamic_pointer_cast<eng::Quad>(container->getChildAt(1));
        ASSERT_NE(box, nullptr) << "the field box lies under the input";
        EXPECT_EQ(container->getChildAt(2), input);

        EXPECT_DOUBLE_EQ(box->x(), c.boxX) << c.y;
        EXPECT_DOUBLE_EQ(box->y(), c.boxY) << c.y;
        // The box is 450 x 50 in each case, although the labels range from 100 to 300 px in width.
        EXPECT_EQ(box->quadWidth(), 450);
        EXPECT_EQ(box->quadHeight(), 50);
        EXPECT_EQ(box->color(), 0xFFFFFFu);
        EXPECT_DOUBLE_EQ(input->x(), c.boxX + 5) << c.y;
        EXPECT_DOUBLE_EQ(input->y(), c.boxY) << c.y;
    }
}

TEST(Inputs, InputIsOneLineMainFrameTwentyFiveWithTheText) {
    auto container = eng::make<eng::Container>();
    auto label = eng::make<eng::Quad>(100, 30);
    container->addChild(label);
    auto input = Inputs::create(*label, "Ada", *container);
    EXPECT_EQ(input->text(), "Ada");
    EXPECT_EQ(input->font(), Constantes::MAINFRAME_FONT);
    EXPECT_EQ(input->fontSize(), 25);
    // 440 is the box width of 450 less 5 px on both sides, matching the 5 px offset checked in the
    // test above.
    EXPECT_NEAR(input->width(), 440, 1);
    EXPECT_NEAR(input->height(), 50, 1);
    // One line: Enter ends the entry instead of breaking the line.
    input->insertText("\n");
    // The line break is put in as text, so it has to be dropped by the input itself.
    EXPECT_EQ(input->text().find('\n'), std::string::npos);
}

}  // namespace
