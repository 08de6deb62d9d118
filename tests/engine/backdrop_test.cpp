// A modal box's backdrop: the screen beneath as one still, dimmed picture.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/display/Backdrop.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/RenderDevice.h"
#include "engine/display/RenderTexture.h"
#include "engine/display/Stage.h"
#include "tests/engine/SoftwareRenderer.h"

using namespace eng;

namespace {

constexpr int W = 100, H = 80;

struct Frame {
    Bitmap pixels;
    int drawCalls;
};

Frame draw(Stage& stage) {
    RenderTexture target(W, H, 1);
    target.clear(stage.color(), 1);
    target.draw(stage);
    return {target.toBitmap(), target.lastStats().drawCalls};
}

std::uint32_t channel(std::uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

// A busy screen beneath (pictures of three pages drawn in turn, so several
// calls), a modal box over it and a toast above the modal, which stays live.
class BackdropTest : public ::testing::Test {
protected:
    void SetUp() override {
        setContentScale(1);
        stage = make<Stage>(W, H, 0x000000);
        ground = make<Quad>(W, H, 0xFF0000);
        stage->addChild(ground);
        for (std::uint32_t color : {0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u, 0xFF00FF00u, 0xFF0000FFu}) {
            auto picture = make<Image>(Texture::fromBitmap(Bitmap(4, 4, color)));
            picture->setPosition(60 + 6 * stage->numChildren(), 4);
            stage->addChild(picture);
        }
        modal = make<Container>();
        backdrop = make<Backdrop>(W, H, 0.5);
        modal->addChild(backdrop);
        box = make<Quad>(20, 20, 0xFFFFFF);
        box->setPosition(40, 40);
        modal->addChild(box);
        toast = make<Quad>(10, 10, 0x00FFFF);
        stage->addChild(toast);
    }
    void open() { stage->addChildAt(modal, stage->numChildren() - 1); }

    SoftwareRenderer gpu{W, H};
    Ref<Stage> stage;
    Ref<Quad> ground, box, toast;
    Ref<Container> modal;
    Ref<Backdrop> backdrop;
};

}  // namespace

TEST_F(BackdropTest, StandsForTheScreenBeneathInOneCall) {
    const int beneath = draw(*stage).drawCalls;
    ASSERT_GE(beneath, 4);
    open();
    ASSERT_TRUE(backdrop->picture());
    const Frame f = draw(*stage);
    EXPECT_LE(f.drawCalls, 3) << "the picture, the box and the toast";
    // Red ground at half: black at 0.5 over it.
    EXPECT_NEAR(channel(f.pixels.pixel(20, 60), 16), 128, 3);
    EXPECT_EQ(channel(f.pixels.pixel(20, 60), 8), 0u);
    EXPECT_EQ(f.pixels.pixel(50, 50), 0xFFFFFFFFu) << "the box is drawn live over it";
    EXPECT_EQ(f.pixels.pixel(5, 5), 0xFF00FFFFu) << "the toast above the modal stays undimmed";
}

TEST_F(BackdropTest, LeavesOutItselfAndWhatIsDrawnAfterIt) {
    open();
    toast->setPosition(20, 20);  // where it was shows the ground, not a dimmed toast
    box->setPosition(70, 50);
    const Frame f = draw(*stage);
    EXPECT_NEAR(channel(f.pixels.pixel(5, 5), 16), 128, 3);
    EXPECT_EQ(channel(f.pixels.pixel(5, 5), 8), 0u);
    EXPECT_NEAR(channel(f.pixels.pixel(45, 45), 16), 128, 3) << "nor the box where it stood";
    EXPECT_EQ(f.pixels.pixel(25, 25), 0xFF00FFFFu);
}

TEST_F(BackdropTest, HoldsTheScreenAsItWasUntilTakenAgain) {
    open();
    ground->setColor(0x0000FF);
    EXPECT_NEAR(channel(draw(*stage).pixels.pixel(20, 60), 16), 128, 3) << "still red while it is up";
    modal->removeFromParent();
    EXPECT_FALSE(backdrop->picture()) << "let go off the stage";
    open();
    const std::uint32_t now = draw(*stage).pixels.pixel(20, 60);
    EXPECT_EQ(channel(now, 16), 0u);
    EXPECT_NEAR(channel(now, 0), 128, 3);
}

// Once the stage changes size the picture no longer fits it: the dimming
// goes back to a translucent quad over the live screen.
TEST_F(BackdropTest, AResizedStageOrNoRendererDimsTheLiveScreen) {
    open();
    stage->setSize(W, H + 10);
    EXPECT_FALSE(backdrop->picture());
    ground->setColor(0x0000FF);
    const Frame f = draw(*stage);
    EXPECT_GE(f.drawCalls, 4) << "the screen beneath is drawn again";
    EXPECT_NEAR(channel(f.pixels.pixel(20, 60), 0), 128, 3);

    modal->removeFromParent();
    RenderDevice::set(nullptr);
    open();
    EXPECT_FALSE(backdrop->picture());
    RenderDevice::set(gpu.get());
}

TEST_F(BackdropTest, TakesEveryTouchMeantForTheScreenBeneath) {
    open();
    EXPECT_EQ(stage->hitTest({20, 60}), backdrop.get());
    EXPECT_EQ(stage->hitTest({50, 50}), box.get());
    EXPECT_EQ(stage->hitTest({5, 5}), toast.get());
}
