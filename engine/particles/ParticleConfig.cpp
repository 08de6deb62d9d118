/*
 * Reads a particle-designer XML file into a ParticleConfig and maps its GL blend factors to a
 * BlendMode. parse hands the root element to a Reader, which looks up values by element and
 * attribute name. A missing value takes its fallback, one out of range is clamped and logged, and
 * a malformed one is remembered while reading goes on. Only at the end does parse check for that
 * error and reject the whole file.
 */
#include "engine/particles/ParticleConfig.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include <pugixml.hpp>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr int kOne = 1, kSrcAlpha = 0x302, kOneMinusSrcAlpha = 0x303;
constexpr double kDeg = std::numbers::pi / 180.0;

// What an emitter can use. Beyond these a file only costs memory (a reserve
// of maxParticles), time (a life near 0 emits without end) or a cast to int
// that does not fit.
struct Range {
    double lo, hi;
};
constexpr Range kAny{-1e6, 1e6};  // positions, speeds, sizes, angles in degrees
constexpr Range kVariance{0, 1e6};
constexpr Range kColor{0, 1};
constexpr Range kLife{0, 3600};
constexpr Range kCount{0, ParticleConfig::kMaxParticles};
constexpr Range kDuration{-1, 1e6};
constexpr Range kGlCode{0, 0xFFFF};
// A positive life shorter than this is taken as this.
constexpr double kShortestLife = 1e-3;

// Reads attributes of named elements, remembering the first malformed one.
class Reader {
public:
    // The node is only a handle into the parsed document, so the document must outlive the Reader.
    explicit Reader(pugi::xml_node root) : root_(root) {}

    // The number, brought within range with a log line.
    double number(const char* element, Range range = kAny, const char* attribute = "value", double fallback = 0) {
        const double v = raw(element, attribute, fallback);
        if (v >= range.lo && v <= range.hi) return v;
        // A file asking for 50000 particles gets 10000 here and still loads.
        const double bounded = std::clamp(v, range.lo, range.hi);
        engineLog(LogLevel::Warning,
                  std::string("particle file: ") + element + " " + attribute + " " + std::to_string(v) +
                      " is out of range; " + std::to_string(bounded) + " used");
        return bounded;
    }
    // The range is checked before the conversion, so limits and log lines are in degrees; 90 comes
    // back as about 1.571.
    double degrees(const char* element, Range range = kAny) { return number(element, range) * kDeg; }
    // Either spelling of an element the designer writes in two ways.
    double numberOf(const char* element, const char* otherSpelling, Range range) {
        // The first spelling wins when both are present; with neither, the result is the fallback
        // 0.
        return root_.child(element) ? number(element, range) : number(otherSpelling, range);
    }
    // A missing channel is 0, so a colour without alpha is fully transparent. The braces fix the
    // reading order, so the first bad channel from red to alpha is the one reported.
    ParticleColor color(const char* element) {
        return {number(element, kColor, "red"), number(element, kColor, "green"), number(element, kColor, "blue"),
                number(element, kColor, "alpha")};
    }

    std::string error;

private:
    double raw(const char* element, const char* attribute, double fallback) {
        pugi::xml_node node = root_.child(element);
        if (!node) return fallback;
        pugi::xml_attribute attr = node.attribute(attribute);
        if (!attr) return fallback;
        const char* text = attr.value();
        char* end = nullptr;
        // strtod sets errno on a range error but never clears it, so an old ERANGE would reject a
        // good number.
        errno = 0;
        double v = std::strtod(text, &end);
        while (end && (*end == ' ' || *end == '\t')) ++end;
        // Blanks after the number are allowed, other leftovers are not: "12px" stops at the p.
        // "1e999" overflows, and "nan" or "inf" parse but are not finite.
        if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(v)) {
            if (error.empty()) error = std::string("bad number in ") + element + " " + attribute + ": \"" + text + "\"";
            return fallback;
        }
        return v;
    }

    pugi::xml_node root_;
};

}  // namespace

BlendMode ParticleConfig::blendMode() const {
    if (blendDestination == kOne && (blendSource == kSrcAlpha || blendSource == kOne)) return BlendMode::Add;
    if (blendDestination == kOneMinusSrcAlpha && (blendSource == kSrcAlpha || blendSource == kOne))
        return BlendMode::Normal;
    // Shared by all configs, so after the first odd pair later ones are mapped without a log line.
    static bool warned = false;
    if (!warned) {
        warned = true;
        engineLog(LogLevel::Warning,
                  "particle blend pair " + std::to_string(blendSource) + "/" + std::to_string(blendDestination) +
                      " drawn as the nearest mode");
    }
    // The destination alone decides: 774/1 becomes Add, while 0/0, from a file without blend
    // elements, becomes Normal.
    return blendDestination == kOne ? BlendMode::Add : BlendMode::Normal;
}

std::optional<ParticleConfig> ParticleConfig::parse(std::string_view xml, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = std::string("particle file is not XML: ") + parsed.description();
        return std::nullopt;
    }
    pugi::xml_node root = doc.child("particleEmitterConfig");
    if (!root) {
        error = "particle file has no particleEmitterConfig";
        return std::nullopt;
    }
    Reader in(root);
    ParticleConfig c;
    // Only exactly 1 is radial; a missing element or another number means gravity.
    c.emitterType = in.number("emitterType") == 1 ? EmitterType::Radial : EmitterType::Gravity;
    c.sourceVarianceX = in.number("sourcePositionVariance", kVariance, "x");
    c.sourceVarianceY = in.number("sourcePositionVariance", kVariance, "y");
    c.lifespan = in.number("particleLifeSpan", kLife);
    // Zero stays zero, which emissionRate() turns into no emission at all. A life of 0.0002
    // becomes 0.001, so 100 particles give 100000 births a second instead of 500000.
    if (c.lifespan > 0 && c.lifespan < kShortestLife) {
        engineLog(LogLevel::Warning,
                  "particle file: particleLifeSpan " + std::to_string(c.lifespan) + " taken as " +
                      std::to_string(kShortestLife));
        c.lifespan = kShortestLife;
    }
    c.lifespanVariance = in.number("particleLifespanVariance", kLife);
    // The cast drops a fraction, 12.7 to 12; kCount has already kept the value within int.
    c.maxParticles = static_cast<int>(in.number("maxParticles", kCount));
    // The one fallback that is not 0: without the element, emission is endless.
    c.duration = in.number("duration", kDuration, "value", -1);
    c.angle = in.degrees("angle");
    c.angleVariance = in.degrees("angleVariance", kVariance);
    c.speed = in.number("speed");
    c.speedVariance = in.number("speedVariance", kVariance);
    c.gravityX = in.number("gravity", kAny, "x");
    c.gravityY = in.number("gravity", kAny, "y");
    c.radialAcceleration = in.number("radialAcceleration");
    c.radialAccelVariance = in.number("radialAccelVariance", kVariance);
    c.tangentialAcceleration = in.number("tangentialAcceleration");
    c.tangentialAccelVariance = in.number("tangentialAccelVariance", kVariance);
    c.maxRadius = in.number("maxRadius");
    c.maxRadiusVariance = in.number("maxRadiusVariance", kVariance);
    c.minRadius = in.number("minRadius");
    c.minRadiusVariance = in.number("minRadiusVariance", kVariance);
    c.rotatePerSecond = in.degrees("rotatePerSecond");
    c.rotatePerSecondVariance = in.degrees("rotatePerSecondVariance", kVariance);
    c.startColor = in.color("startColor");
    c.startColorVariance = in.color("startColorVariance");
    c.endColor = in.color("finishColor");
    c.endColorVariance = in.color("finishColorVariance");
    c.startSize = in.number("startParticleSize");
    c.startSizeVariance = in.number("startParticleSizeVariance", kVariance);
    c.endSize = in.number("finishParticleSize");
    c.endSizeVariance = in.numberOf("FinishParticleSizeVariance", "finishParticleSizeVariance", kVariance);
    c.rotationStart = in.degrees("rotationStart");
    c.rotationStartVariance = in.degrees("rotationStartVariance", kVariance);
    c.rotationEnd = in.degrees("rotationEnd");
    c.rotationEndVariance = in.degrees("rotationEndVariance", kVariance);
    c.blendSource = static_cast<int>(in.number("blendFuncSource", kGlCode));
    c.blendDestination = static_cast<int>(in.number("blendFuncDestination", kGlCode));
    if (!in.error.empty()) {
        error = in.error;
        return std::nullopt;
    }
    return c;
}

}  // namespace eng
