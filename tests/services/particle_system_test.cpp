/*
 * Checks particle effects in three layers: reading XML into a ParticleConfig, moving particles in
 * a ParticleEmitter, and drawing them through a ParticleSystem. The helpers feed one another:
 * simple() writes a small document, parsed() turns it into a config, and run() advances an emitter
 * built from it in steps of a sixtieth of a second. Many expected numbers follow from that
 * document: 100 particles that live one second mean 100 births a second. Emitters are started
 * before they are advanced, and an argument to start() limits how long they emit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/display/Painter.h"
#include "engine/particles/ParticleSystem.h"

using eng::ParticleConfig;
using eng::ParticleEmitter;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Every element with its own value, to catch a field read from the wrong one.
const char* kFull = R"(<particleEmitterConfig>
  <texture name="x.png"/><sourcePosition x="9" y="9"/>
  <sourcePositionVariance x="1" y="2"/>
  <speed value="3"/><speedVariance value="4"/>
  <particleLifeSpan value="5"/><particleLifespanVariance value="6"/>
  <angle value="90"/><angleVariance value="180"/>
  <gravity x="7" y="8"/>
  <radialAcceleration value="10"/><radialAccelVariance value="11"/>
  <tangentialAcceleration value="12"/><tangentialAccelVariance value="13"/>
  <startColor red="0.1" green="0.2" blue="0.3" alpha="0.4"/>
  <startColorVariance red="0.5" green="0.6" blue="0.7" alpha="0.8"/>
  <finishColor red="0.11" green="0.12" blue="0.13" alpha="0.14"/>
  <finishColorVariance red="0.15" green="0.16" blue="0.17" alpha="0.18"/>
  <maxParticles value="14"/>
  <startParticleSize value="15"/><startParticleSizeVariance value="16"/>
  <finishParticleSize value="17"/><finishParticleSizeVariance value="18"/>
  <rotationStart value="45"/><rotationStartVariance value="30"/>
  <rotationEnd value="60"/><rotationEndVariance value="15"/>
  <duration value="2.5"/><emitterType value="1"/>
  <maxRadius value="19"/><maxRadiusVariance value="20"/>
  <minRadius value="21"/><minRadiusVariance value="22"/>
  <rotatePerSecond value="360"/><rotatePerSecondVariance value="90"/>
  <blendFuncSource value="1"/><blendFuncDestination value="771"/>
  <somethingNew value="garbage"/>
</particleEmitterConfig>)";

// Builds a config with a cap of 100, a life of one second and a constant size of 8. The extra
// elements go in before the closing tag, so a test adds only what it is about.
std::string simple(const std::string& extra) {
    return "<particleEmitterConfig><maxParticles value=\"100\"/><particleLifeSpan value=\"1\"/>"
           "<startParticleSize value=\"8\"/><finishParticleSize value=\"8\"/>" +
        extra + "</particleEmitterConfig>";
}

ParticleConfig parsed(const std::string& xml) {
    std::string error;
    auto c = ParticleConfig::parse(xml, error);
    EXPECT_TRUE(c.has_value()) << error;
    // After a failed parse the expectation above has already reported the error; the default
    // config only lets the test go on without reading an empty optional.
    return c.value_or(ParticleConfig{});
}

void run(ParticleEmitter& e, double seconds) {
    // The step count is rounded, not cut off: 0.5 s has to give 30 steps even if the division
    // lands just below 30.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) e.advanceTime(kFrame);
}

}  // namespace

TEST(ParticleConfig, ReadsEveryElement) {
    // The document also holds an unknown element whose value is not a number; it must not make the
    // parse fail.
    const ParticleConfig c = parsed(kFull);
    // Angles are written in degrees in the XML and kept in radians in the config.
    const double deg = std::numbers::pi / 180;
    // Pairs of the value read and the value expected. One channel is sampled from each of the four
    // colours, a different one each time.
    const std::pair<double, double> fields[] = {
        {c.sourceVarianceX, 1},
        {c.sourceVarianceY, 2},
        {c.speed, 3},
        {c.speedVariance, 4},
        {c.lifespan, 5},
        {c.lifespanVariance, 6},
        {c.angle, 90 * deg},
        {c.angleVariance, 180 * deg},
        {c.gravityX, 7},
        {c.gravityY, 8},
        {c.radialAcceleration, 10},
        {c.radialAccelVariance, 11},
        {c.tangentialAcceleration, 12},
        {c.tangentialAccelVariance, 13},
        {c.startColor.g, 0.2},
        {c.startColorVariance.a, 0.8},
        {c.endColor.b, 0.13},
        {c.endColorVariance.r, 0.15},
        {double(c.maxParticles), 14},
        {c.startSize, 15},
        {c.startSizeVariance, 16},
        {c.endSize, 17},
        {c.endSizeVariance, 18},
        {c.rotationStart, 45 * deg},
        {c.rotationStartVariance, 30 * deg},
        {c.rotationEnd, 60 * deg},
        {c.rotationEndVariance, 15 * deg},
        {c.duration, 2.5},
        {c.maxRadius, 19},
        {c.maxRadiusVariance, 20},
        {c.minRadius, 21},
        {c.minRadiusVariance, 22},
        {c.rotatePerSecond, 360 * deg},
        {c.rotatePerSecondVariance, 90 * deg},
        {double(c.blendSource), 1},
        {double(c.blendDestination), 771},
    };
    // The tolerance takes up rounding in the degree conversion. The message gives the row in the
    // table, counted from 0.
    for (std::size_t i = 0; i < std::size(fields); ++i)
        EXPECT_NEAR(fields[i].first, fields[i].second, 1e-12) << "field " << i;
    EXPECT_EQ(c.emitterType, ParticleConfig::EmitterType::Radial);
    EXPECT_EQ(c.blendMode(), eng::BlendMode::Normal);
}

TEST(ParticleConfig, DefaultsAndTheCapitalisedVariance) {
    // The element is spelled with a capital F here and with a small one in the full document; both
    // must reach the same field.
    const ParticleConfig c =
        parsed("<particleEmitterConfig><FinishParticleSizeVariance value=\"3\"/></particleEmitterConfig>");
    EXPECT_EQ(c.duration, -1);
    EXPECT_EQ(c.maxParticles, 0);
    EXPECT_EQ(c.endSizeVariance, 3);
    EXPECT_EQ(c.emitterType, ParticleConfig::EmitterType::Gravity);
    // Neither a particle count nor a life is given, and the rate must still come out as a plain 0;
    // NaN would fail this comparison.
    EXPECT_EQ(c.emissionRate(), 0);
}

TEST(ParticleConfig, MalformedInputGivesAnErrorAndNoSystem) {
    // Besides broken XML and a wrong root element, a value must be a number to its end: 1.5x is
    // refused, not read as 1.5.
    const char* bad[] = {
        "",
        "not xml at all <",
        "<somethingElse/>",
        "<particleEmitterConfig><speed value=\"fast\"/></particleEmitterConfig>",
        "<particleEmitterConfig><gravity x=\"1.5x\" y=\"0\"/></particleEmitterConfig>",
        "<particleEmitterConfig><maxParticles value=\"\"/></particleEmitterConfig>",
    };
    for (const char* xml : bad) {
        // Declared inside the loop, so a message left by an earlier case cannot satisfy the check
        // for this one.
        std::string error;
        EXPECT_FALSE(ParticleConfig::parse(xml, error).has_value()) << xml;
        EXPECT_FALSE(error.empty()) << xml;
        EXPECT_FALSE(eng::ParticleSystem::fromXml(xml, nullptr)) << xml;
    }
}

// Each once reserved gigabytes, cast a double that does not fit into an int
// or emitted without end.
TEST(ParticleConfig, AbsurdNumbersAreBroughtWithinWhatAnEmitterCanUse) {
    std::vector<std::string> lines;
    eng::setLogSink([&](eng::LogLevel, std::string_view t) { lines.emplace_back(t); });
    const ParticleConfig c = parsed(
        "<particleEmitterConfig><maxParticles value=\"2000000000\"/><particleLifeSpan value=\"1e-300\"/>"
        "<particleLifespanVariance value=\"1e300\"/><blendFuncSource value=\"4294967296\"/>"
        "<blendFuncDestination value=\"-1e20\"/><speed value=\"1e300\"/><duration value=\"-1e300\"/>"
        "<startColor red=\"7\" green=\"-1\" blue=\"0.5\" alpha=\"1\"/></particleEmitterConfig>");
    eng::setLogSink(nullptr);
    EXPECT_EQ(c.maxParticles, ParticleConfig::kMaxParticles);
    // The shortest life accepted is a millisecond. This bounds the birth rate, which grows as the
    // life shrinks.
    EXPECT_EQ(c.lifespan, 1e-3);
    EXPECT_EQ(c.lifespanVariance, 3600);
    // 4294967296 is two to the 32nd power, too large for a 32-bit int, so it has to be limited
    // before the conversion.
    EXPECT_EQ(c.blendSource, 0xFFFF);
    EXPECT_EQ(c.blendDestination, 0);
    EXPECT_EQ(c.speed, 1e6);
    EXPECT_EQ(c.duration, -1);
    // Colour channels from a file are held between 0 and 1: 7 becomes 1, -1 becomes 0, and 0.5 is
    // kept.
    EXPECT_EQ(c.startColor.r, 1);
    EXPECT_EQ(c.startColor.g, 0);
    EXPECT_EQ(c.startColor.b, 0.5);
    EXPECT_GE(lines.size(), 8u);
    // A changed value must not pass silently: each of these names has to appear in some log line.
    for (const char* name : {"maxParticles", "particleLifeSpan", "blendFuncSource", "startColor red"}) {
        bool logged = false;
        for (const auto& l : lines) logged |= l.find(name) != std::string::npos;
        EXPECT_TRUE(logged) << name;
    }
    EXPECT_EQ(parsed("<particleEmitterConfig><maxParticles value=\"-5\"/></particleEmitterConfig>").maxParticles, 0);

    // Ten million births a second: a frame ends, with at most the cap alive.
    ParticleConfig fast = parsed(simple(""));
    // The fields are set directly, past the parser. A life of one millisecond is far shorter than
    // a frame, so many particles are born and die within a single step.
    fast.lifespan = 1e-3;
    fast.maxParticles = ParticleConfig::kMaxParticles;
    ParticleEmitter e(fast);
    e.start();
    for (int i = 0; i < 3; ++i) e.advanceTime(kFrame);
    EXPECT_LE(e.numParticles(), ParticleConfig::kMaxParticles);
}

TEST(ParticleConfig, BlendPairs) {
    // In these six pairs the destination decides: 1 gives Add whatever the source, while 771 and 0
    // give Normal.
    const std::tuple<int, int, eng::BlendMode> pairs[] = {
        {770, 771, eng::BlendMode::Normal}, {1, 771, eng::BlendMode::Normal}, {770, 1, eng::BlendMode::Add},
        {1, 1, eng::BlendMode::Add},        {774, 1, eng::BlendMode::Add},    {0, 0, eng::BlendMode::Normal},
    };
    for (auto [src, dst, mode] : pairs) {
        ParticleConfig c;
        c.blendSource = src;
        c.blendDestination = dst;
        EXPECT_EQ(c.blendMode(), mode) << src << "/" << dst;
    }
}

TEST(ParticleConfig, TheGameFilesParse) {
    int pex = 0;
    // The folder is joined by placing two string literals side by side, so the macro has to expand
    // to a quoted literal.
    for (const auto& entry : std::filesystem::directory_iterator(NIMBRAX_SOURCE_DIR "/assets/particles")) {
        if (entry.path().extension() != ".pex") continue;
        ++pex;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        EXPECT_TRUE(ParticleConfig::parse(text.str(), error).has_value()) << entry.path() << ": " << error;
    }
    // An empty folder would otherwise let the test pass without parsing anything.
    EXPECT_GE(pex, 1);
}

TEST(ParticleEmitter, RateCapAndLifetime) {
    ParticleEmitter e(parsed(simple("")));
    e.start();
    run(e, 0.5);
    EXPECT_NEAR(e.numParticles(), 50, 2);  // 100 per second
    int most = 0;
    // 90 frames are 1.5 s, longer than one life, so the count climbs to the cap and stays there
    // while deaths make room for births.
    for (int i = 0; i < 90; ++i) {
        e.advanceTime(kFrame);
        most = std::max(most, e.numParticles());
    }
    EXPECT_EQ(most, 100);  // capped by maxParticles, the oldest dying
    e.stop();
    EXPECT_FALSE(e.isEmitting());
    const int living = e.numParticles();
    EXPECT_GE(living, 98);
    e.advanceTime(kFrame);
    EXPECT_LE(e.numParticles(), living);  // stop keeps the living, adds none
    // One life plus one frame, so that even the particle born last has died.
    run(e, 1.0 + kFrame);
    EXPECT_EQ(e.numParticles(), 0);
}

TEST(ParticleEmitter, StartForADurationAndStopWithClear) {
    ParticleEmitter e(parsed(simple("")));
    e.start(0.25);
    run(e, 0.25);
    EXPECT_FALSE(e.isEmitting());
    const int made = e.numParticles();
    EXPECT_NEAR(made, 25, 2);
    run(e, 0.5);
    // Only 0.75 s have passed, less than one life, so none has died and the count must match
    // exactly.
    EXPECT_EQ(e.numParticles(), made);  // none added after the duration
    e.stop(true);
    EXPECT_EQ(e.numParticles(), 0);
}

TEST(ParticleEmitter, RenewingEveryFrameGivesAnUnbrokenStream) {
    ParticleEmitter e(parsed(simple("")));
    for (int frame = 0; frame < 120; ++frame) {
        // Renewing sets the remaining time anew and does not add to it. Summed up, 120 calls of
        // 0.1 s would be 12 s, and the emitter would still be running after the 0.1 s below.
        e.start(0.1);
        e.advanceTime(kFrame);
        ASSERT_TRUE(e.isEmitting()) << frame;
    }
    run(e, 0.1);
    EXPECT_FALSE(e.isEmitting());
    EXPECT_GT(e.numParticles(), 0);
    run(e, 1.0);
    EXPECT_EQ(e.numParticles(), 0);
}

TEST(ParticleEmitter, GravityAndRadialMotion) {
    ParticleEmitter gravity(parsed(simple("<speed value=\"100\"/><angle value=\"90\"/><gravity x=\"40\" y=\"0\"/>")));
    gravity.emitterX = 10;
    // Half a frame is 1/120 s, shorter than the 1/100 s between two births, so only a single
    // particle comes out.
    gravity.start(kFrame / 2);  // one particle
    gravity.advanceTime(kFrame / 2);
    run(gravity, 0.5);
    ASSERT_EQ(gravity.numParticles(), 1);
    const auto& g = gravity.particles()[0];
    // After about half a second y is near 50 and x near 10 + 0.5 * 40 * 0.25 = 15. The tolerance
    // of 1 covers the error of moving in steps.
    EXPECT_NEAR(g.y, 100 * g.currentTime, 1.0);                            // down at 100/s
    EXPECT_NEAR(g.x, 10 + 0.5 * 40 * g.currentTime * g.currentTime, 1.0);  // pushed right by gravity

    ParticleEmitter radial(
        parsed(simple("<emitterType value=\"1\"/><maxRadius value=\"100\"/><minRadius value=\"0\"/>"
                      "<rotatePerSecond value=\"0\"/>")));
    radial.start(kFrame / 2);
    radial.advanceTime(kFrame / 2);
    // One long step is enough here: the radius shrinks evenly with time, so the result does not
    // depend on the step size and the tolerance can be tight.
    radial.advanceTime(0.5);
    const auto& r = radial.particles()[0];
    EXPECT_NEAR(r.x, -100 * (1 - r.currentTime), 1e-6);  // radius shrinks from 100 to 0 over the life
    EXPECT_NEAR(r.y, 0, 1e-6);
}

TEST(ParticleEmitter, ColoursFollowRunTimeSettingsAndVisualRandomOnly) {
    ParticleEmitter e(parsed(simple("<startColor red=\"1\" green=\"0\" blue=\"0\" alpha=\"1\"/>")));
    // Set on the emitter after parsing. The green of 100 is far above 1 and must be used as it is,
    // unlike a channel read from XML.
    e.endColor = {0, 100, 255, 1};
    eng::Random::game().seed(7);
    // The first number a fresh generator with the same seed gives. If the emitter had drawn from
    // the game's generator, the next number there would be a later one.
    const double expected = [] {
        eng::Random r(7);
        return r.next();
    }();
    e.start(kFrame / 2);
    run(e, 0.5);
    EXPECT_DOUBLE_EQ(eng::Random::game().next(), expected);  // emitters never draw from the game's stream
    const auto& p = e.particles()[0];
    // The life is one second, so the age in seconds is also the fraction of the way from start
    // colour to end colour.
    EXPECT_NEAR(p.color.r, 1 - p.currentTime, 1e-6);
    EXPECT_NEAR(p.color.g, 100 * p.currentTime, 1e-6);
}

TEST(ParticleSystem, OneQuadPerParticleInOneBatchAndNeverTouched) {
    // Visible particles: a clear one would cost no quad at all.
    auto system =
        eng::ParticleSystem::fromXml(simple("<blendFuncSource value=\"770\"/><blendFuncDestination value=\"1\"/>"
                                            "<startColor red=\"1\" green=\"1\" blue=\"1\" alpha=\"1\"/>"
                                            "<finishColor red=\"1\" green=\"1\" blue=\"1\" alpha=\"1\"/>"),
                                     nullptr);
    ASSERT_TRUE(system);
    EXPECT_EQ(system->blendMode(), eng::BlendMode::Add);
    system->start();
    for (int i = 0; i < 30; ++i) system->advanceTime(kFrame);
    ASSERT_GT(system->numParticles(), 10);
    eng::Painter painter(nullptr);
    painter.renderRoot(*system, eng::Matrix{});
    // One quad for each living particle, all in a single draw call, as they share one blend mode.
    EXPECT_EQ(painter.stats().quads, system->numParticles());
    EXPECT_EQ(painter.stats().drawCalls, 1);
    // The emitter stands at the origin by default, so particles are drawn at this point, yet the
    // system must let a touch pass through.
    EXPECT_EQ(system->hitTest({0, 0}), nullptr);
    system->dispose();
    EXPECT_EQ(system->numParticles(), 0);
    // The system was started and never stopped, so this step would bring new particles if dispose
    // had not ended the emission too.
    system->advanceTime(1);
    EXPECT_EQ(system->numParticles(), 0);
}
