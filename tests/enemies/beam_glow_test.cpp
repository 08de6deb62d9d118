// The gunner's beam: its glow is rendered once through its filter and kept,
// while the rays above it flicker on every tick.
#include <gtest/gtest.h>

#include <set>

#include "EnemyTestSupport.h"
#include "engine/SoftwareRenderer.h"
#include "engine/display/Painter.h"
#include "engine/display/RenderTexture.h"
#include "parts/game/bombs/Laser.h"

namespace {

class BeamGlow : public enemytest::Field {
protected:
    // One frame drawn as the app draws the stage; the glow caches it rendered.
    int drawStage() {
        eng::Painter painter(gpu.get());
        painter.renderRoot(*stage, eng::Matrix{});
        return painter.stats().filterRebuilds;
    }

    SoftwareRenderer gpu;
};

TEST_F(BeamGlow, RenderedOnceWhileTheRaysFlickerAndTheBeamPopsIn) {
    padX = 100;  // out of the beam's reach: the beam lives its 150 armed frames
    Config::bombTempX = 400;
    Config::bombTempY = 100;
    auto laser = std::dynamic_pointer_cast<EnLaser>(bombs->createLaser("big"));
    ASSERT_TRUE(laser && laser->beam());
    const eng::Ref<Laser> beam = laser->beam();
    std::set<double> thicknesses;
    int rebuilds = 0;
    for (int i = 0; i < 150; ++i) {
        step();
        rebuilds += drawStage();
        thicknesses.insert(beam->rayThickness());
    }
    ASSERT_FALSE(laser->destroyed());
    EXPECT_GT(thicknesses.size(), 100u) << "the rays flicker on every tick";
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(beam->glowBuilds(), 1);
}

// Loose, not an image comparison: white along the middle, a cyan glow
// just beyond the widest flicker, nothing further out, all along the beam.
TEST_F(BeamGlow, GlowsCyanBesideTheRaysAllAlongTheBeam) {
    auto beam = eng::make<Laser>();
    beam->setPosition(0, 0, 0, Config::GAME_H);
    beam->setX(60);
    beam->setY(20);
    beam->start();
    eng::Juggler::main().advanceTime(enemytest::FRAME_S);
    eng::RenderTexture target(120, Config::GAME_H + 40);
    target.draw(*beam);
    const eng::Bitmap pixels = target.toBitmap();
    auto at = [&](int x, int y) { return pixels.pixels() + (std::size_t(y) * pixels.width() + x) * 4; };
    for (int y : {40, 600, 1150}) {
        const std::uint8_t* middle = at(60, y);
        EXPECT_GT(middle[0], 200) << y;
        EXPECT_EQ(middle[3], 255) << y;
        for (int x : {60 - 14, 60 + 14}) {
            const std::uint8_t* glow = at(x, y);
            EXPECT_GT(glow[3], 20) << x << "," << y;
            EXPECT_LT(glow[3], 200) << x << "," << y;
            EXPECT_LT(glow[0], glow[1] / 4) << "cyan, not white, at " << x << "," << y;
        }
        for (int x : {60 - 40, 60 + 40}) EXPECT_EQ(at(x, y)[3], 0) << x << "," << y;
    }
    beam->destroy();
}

}  // namespace
