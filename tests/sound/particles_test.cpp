// The compiled-in particle descriptions and textures: every description reads
// as the particle system expects and is tuned for its role; every texture is a
// soft white shape of a usable size.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <string>

#include "engine/assets/Resources.h"

namespace {

constexpr int kSrcAlpha = 770, kOne = 1;

struct Tuning {
    const char* name;
    double minLife, maxLife;  // life span +- variance must stay within
    // A ceiling, not the expected count: a description may ask for fewer, as long as it asks for
    // more than zero.
    int maxParticles;
    int emitterType;  // 0 gravity, 1 radial
};

// Each name is both the resource key and the suffix of the generated test name, so names must be
// unique and hold only letters, digits and underscores.
const Tuning kDescriptions[] = {
    {"FIREBALL_PEX", 0.05, 0.4, 150, 0},     {"PADDLE_PEX", 0.2, 0.3, 60, 0},
    {"SHOUTING_STAR_PEX", 0.2, 1.2, 120, 0}, {"SHOUTING_STAR_FIRE_PEX", 0.2, 1.2, 150, 0},
    {"SPAWN_PEX", 0.5, 2.0, 150, 1},         {"LASER_PARTICLE_XML", 0.3, 0.6, 100, 0},
};

// The spelling must match the XML letter for letter, because pugixml lookups are case-sensitive.
// Note the capital F in FinishParticleSizeVariance, and LifeSpan beside Lifespan: evening them out
// would make the lookups find nothing.
const char* const kValueElements[] = {"speed",
                                      "speedVariance",
                                      "particleLifeSpan",
                                      "particleLifespanVariance",
                                      "angle",
                                      "angleVariance",
                                      "radialAcceleration",
                                      "radialAccelVariance",
                                      "tangentialAcceleration",
                                      "tangentialAccelVariance",
                                      "maxParticles",
                                      "startParticleSize",
                                      "startParticleSizeVariance",
                                      "finishParticleSize",
                                      "FinishParticleSizeVariance",
                                      "rotationStart",
                                      "rotationStartVariance",
                                      "rotationEnd",
                                      "rotationEndVariance",
                                      "duration",
                                      "emitterType",
                                      "maxRadius",
                                      "maxRadiusVariance",
                                      "minRadius",
                                      "minRadiusVariance",
                                      "rotatePerSecond",
                                      "rotatePerSecondVariance",
                                      "blendFuncSource",
                                      "blendFuncDestination"};
const char* const kPointElements[] = {"sourcePositionVariance", "gravity"};
const char* const kColorElements[] = {"startColor", "startColorVariance", "finishColor", "finishColorVariance"};

// True only when the whole text is one number. strtod leaves end at the first character it cannot
// use, so "12px" stops at the p and is refused. Empty text is refused up front, since end would
// then already sit on the terminator and look like success. A missing attribute reads as empty
// text in pugixml and so fails here too.
bool isNumber(const char* text) {
    if (!text || !*text) return false;
    char* end = nullptr;
    std::strtod(text, &end);
    return *end == '\0';
}

class Description : public ::testing::TestWithParam<Tuning> {
protected:
    // A fatal failure in here keeps googletest from running the test body, so the tests may use
    // root_ without checking it again.
    void SetUp() override {
        std::string text = eng::Resources::text(GetParam().name);
        ASSERT_FALSE(text.empty()) << "not compiled in";
        auto result = doc_.load_string(text.c_str());
        ASSERT_TRUE(result) << result.description();
        root_ = doc_.child("particleEmitterConfig");
        ASSERT_TRUE(root_) << "root is not particleEmitterConfig";
    }
    // Gives 0 when the element or attribute is missing, because pugixml passes null handles along
    // quietly. A missing emitterType would thus look like gravity; HasEveryElementWithNumbers is
    // the test that tells absent from zero.
    double value(const char* element) const { return root_.child(element).attribute("value").as_double(); }

    pugi::xml_document doc_;
    // A handle into the tree owned by doc_, valid only while doc_ lives and is not loaded again.
    pugi::xml_node root_;
};

TEST_P(Description, HasEveryElementWithNumbers) {
    for (const char* e : kValueElements) {
        SCOPED_TRACE(e);
        ASSERT_TRUE(root_.child(e)) << "missing";
        EXPECT_TRUE(isNumber(root_.child(e).attribute("value").value()));
    }
    for (const char* e : kPointElements) {
        SCOPED_TRACE(e);
        for (const char* a : {"x", "y"}) EXPECT_TRUE(isNumber(root_.child(e).attribute(a).value())) << a;
    }
    for (const char* e : kColorElements) {
        SCOPED_TRACE(e);
        for (const char* a : {"red", "green", "blue", "alpha"}) {
            pugi::xml_attribute attr = root_.child(e).attribute(a);
            // Must come before the range checks: as_double turns unreadable text into 0, which
            // would pass as a valid channel.
            ASSERT_TRUE(isNumber(attr.value())) << a;
            EXPECT_GE(attr.as_double(), 0.0) << a;
            EXPECT_LE(attr.as_double(), 1.0) << a;
        }
    }
}

TEST_P(Description, IsTunedForItsRole) {
    const Tuning& t = GetParam();
    double life = value("particleLifeSpan"), var = value("particleLifespanVariance");
    // Both ends of the random spread are checked, so even the shortest-lived and longest-lived
    // particles stay within the role's limits.
    EXPECT_GE(life - var, t.minLife);
    EXPECT_LE(life + var, t.maxLife);
    double maxParticles = value("maxParticles");
    EXPECT_GT(maxParticles, 0.0);
    EXPECT_LE(maxParticles, t.maxParticles);
    EXPECT_EQ(value("emitterType"), t.emitterType);
    EXPECT_EQ(value("duration"), -1.0) << "emitters run until the game stops them";
    // Glowing effects: all of them add light.
    EXPECT_EQ(value("blendFuncSource"), kSrcAlpha);
    EXPECT_EQ(value("blendFuncDestination"), kOne);
    // Every particle fades out rather than popping away.
    EXPECT_EQ(root_.child("finishColor").attribute("alpha").as_double(), 0.0);
    // The smallest possible particle must still be visible at birth, but may shrink to exactly
    // nothing by its end. A start size of 20 with variance 20 fails, while the same pair as finish
    // size passes.
    EXPECT_GT(value("startParticleSize") - value("startParticleSizeVariance"), 0.0);
    EXPECT_GE(value("finishParticleSize") - value("FinishParticleSizeVariance"), 0.0);
}

INSTANTIATE_TEST_SUITE_P(AllDescriptions, Description, ::testing::ValuesIn(kDescriptions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FireTrail, StaysUnbrokenBehindAFastBall) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(eng::Resources::text("FIREBALL_PEX").c_str()));
    auto root = doc.child("particleEmitterConfig");
    auto value = [&](const char* e) { return root.child(e).attribute("value").as_double(); };
    // The emitter jumps to the ball once a frame: at 48 px a frame the puffs
    // of one frame must reach those of the next, even late in their life.
    double perFrame = value("maxParticles") / value("particleLifeSpan") / 60.0;
    // Particles born per frame at 60 frames a second, when the full count is renewed once per life
    // span. For example, 120 particles living 0.5 s make 240 a second, or 4 a frame, which just
    // passes.
    EXPECT_GE(perFrame, 4.0);
    double smallestStart = value("startParticleSize") - value("startParticleSizeVariance");
    double smallestEnd = value("finishParticleSize") - value("FinishParticleSizeVariance");
    // Measured on the smallest puff the variance allows, since one small puff is enough to open a
    // gap. A start size of 50 with variance 5 gives 45 and passes; with variance 8 it gives 42 and
    // fails.
    EXPECT_GE(smallestStart, 44.0);
    EXPECT_GE(smallestEnd, 20.0);
}

TEST(SpawnCloud, SpiralsIntoItsPoint) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(eng::Resources::text("SPAWN_PEX").c_str()));
    auto root = doc.child("particleEmitterConfig");
    auto value = [&](const char* e) { return root.child(e).attribute("value").as_double(); };
    // The two radius ranges may not overlap, so every particle moves inwards whatever its random
    // draw. With 100 +- 20 and 10 +- 5, the closest pair is 80 against 15.
    EXPECT_GT(value("maxRadius") - value("maxRadiusVariance"), value("minRadius") + value("minRadiusVariance"));
    // Either direction of turn will do; at zero the particles would fall straight in instead of
    // spiralling.
    EXPECT_NE(value("rotatePerSecond"), 0.0);
}

class ParticleTexture : public ::testing::TestWithParam<const char*> {};

TEST_P(ParticleTexture, IsASoftWhiteShape) {
    auto bytes = eng::Resources::get(GetParam());
    ASSERT_FALSE(bytes.empty()) << "not compiled in";
    // The stream reads straight from bytes without copying, so bytes must outlive this call. The
    // final 1 makes SDL_image close the stream, also when loading fails.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 means red, green, blue, alpha in memory order on any byte order, which the p[0] to
    // p[3] indexing below depends on. The result is a new surface, so the loaded one can be freed
    // before the result is checked.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, s->h);
    EXPECT_GE(s->w, 32);
    EXPECT_LE(s->w, 64);
    int maxAlpha = 0, maxEdgeAlpha = 0, darkPixels = 0;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            // Rows are stepped by pitch, not by width times 4, because SDL may pad them.
            const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            maxAlpha = std::max<int>(maxAlpha, p[3]);
            if (x == 0 || y == 0 || x == s->w - 1 || y == s->h - 1) maxEdgeAlpha = std::max<int>(maxEdgeAlpha, p[3]);
            // The lowest channel decides, so a tinted pixel counts as well as a grey one: 255,
            // 255, 220 is dark at alpha 100. At alpha 16 or below the colour hardly shows and is
            // ignored.
            if (p[3] > 16 && std::min({p[0], p[1], p[2]}) < 230) ++darkPixels;
        }
    }
    SDL_FreeSurface(s);
    EXPECT_GE(maxAlpha, 200) << "nearly invisible";
    EXPECT_LE(maxEdgeAlpha, 40) << "a hard square edge would show";
    EXPECT_EQ(darkPixels, 0) << "the descriptions tint the texture, so it must be white";
}

INSTANTIATE_TEST_SUITE_P(AllTextures, ParticleTexture,
                         ::testing::Values("FIREBALL_TEX", "PADDLE_TEX", "SPAWN_TEX", "LASER_PARTICLE_IMG"));

}  // namespace
