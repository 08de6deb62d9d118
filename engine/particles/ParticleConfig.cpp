/*
 * Reads a particle XML description into a ParticleConfig and maps its blend factors to a
 * BlendMode. parse loads the document, finds the root and pulls each field through one Reader,
 * which swaps a missing or malformed number for a fallback and notes the first malformed one.
 * Reading therefore runs to the end without checks in between, and the single test of the Reader's
 * error at the end decides whether the config is returned.
 */
#include "engine/particles/ParticleConfig.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include <pugixml.hpp>

#include "engine/core/Log.h"

namespace eng {

namespace {

// GL factor codes; in decimal the last two are 770 and 771.
constexpr int kOne = 1, kSrcAlpha = 0x302, kOneMinusSrcAlpha = 0x303;
constexpr double kDeg = std::numbers::pi / 180.0;

// Reads attributes of named elements, remembering the first malformed one.
class Reader {
public:
    explicit Reader(pugi::xml_node root) : root_(root) {}

    // A missing element and a missing attribute both give the fallback without an error; only text
    // that is present but malformed is recorded.
    double number(const char* element, const char* attribute = "value", double fallback = 0) {
        pugi::xml_node node = root_.child(element);
        if (!node) return fallback;
        pugi::xml_attribute attr = node.attribute(attribute);
        if (!attr) return fallback;
        const char* text = attr.value();
        char* end = nullptr;
        // strtod sets errno on a range error but does not clear it, so an older value would look
        // like a failure here.
        errno = 0;
        double v = std::strtod(text, &end);
        while (end && (*end == ' ' || *end == '\t')) ++end;
        // Trailing text ("12px") and out-of-range values ("1e999") are refused. isfinite is needed
        // as well because strtod accepts "inf" and "nan" as numbers.
        if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(v)) {
            // Later errors do not overwrite the first, so the message names the earliest bad field
            // in parse's reading order.
            if (error.empty()) error = std::string("bad number in ") + element + " " + attribute + ": \"" + text + "\"";
            return fallback;
        }
        return v;
    }
    // 90 in the file becomes about 1.5708.
    double degrees(const char* element) { return number(element) * kDeg; }
    // Either spelling of an element the designer writes in two ways.
    double numberOf(const char* element, const char* otherSpelling) {
        // The first spelling wins when both are present; with neither, the result is 0.
        return root_.child(element) ? number(element) : number(otherSpelling);
    }
    ParticleColor color(const char* element) {
        // Braced initialisers run left to right, so the channels are read in the order written. An
        // absent channel is 0, alpha included.
        return {number(element, "red"), number(element, "green"), number(element, "blue"), number(element, "alpha")};
    }

    std::string error;

private:
    pugi::xml_node root_;
};

}  // namespace

BlendMode ParticleConfig::blendMode() const {
    // The destination factor picks the mode, and either source factor is accepted: 770/1 and 1/1
    // add, while 770/771 and 1/771 are normal.
    if (blendDestination == kOne && (blendSource == kSrcAlpha || blendSource == kOne)) return BlendMode::Add;
    if (blendDestination == kOneMinusSrcAlpha && (blendSource == kSrcAlpha || blendSource == kOne)) return BlendMode::Normal;
    // Static, so one warning covers the whole run: a second config with another unusual pair is
    // mapped silently.
    static bool warned = false;
    if (!warned) {
        warned = true;
        engineLog(LogLevel::Warning, "particle blend pair " + std::to_string(blendSource) + "/" +
                                         std::to_string(blendDestination) + " drawn as the nearest mode");
    }
    // Only the destination matters for the rest: 774/1 becomes Add and 770/0 becomes Normal.
    return blendDestination == kOne ? BlendMode::Add : BlendMode::Normal;
}

std::optional<ParticleConfig> ParticleConfig::parse(std::string_view xml, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    // An XML failure and a missing root return at once, since there is nothing to read fields
    // from.
    if (!parsed) {
        error = std::string("particle file is not XML: ") + parsed.description();
        return std::nullopt;
    }
    pugi::xml_node root = doc.child("particleEmitterConfig");
    if (!root) {
        error = "particle file has no particleEmitterConfig";
        return std::nullopt;
    }
    // The Reader holds a node handle into doc, so doc has to outlive it.
    Reader in(root);
    ParticleConfig c;
    // Anything but exactly 1, a missing element included, means Gravity.
    c.emitterType = in.number("emitterType") == 1 ? EmitterType::Radial : EmitterType::Gravity;
    c.sourceVarianceX = in.number("sourcePositionVariance", "x");
    c.sourceVarianceY = in.number("sourcePositionVariance", "y");
    c.lifespan = in.number("particleLifeSpan");
    c.lifespanVariance = in.number("particleLifespanVariance");
    // A negative count becomes 0 and a fraction is cut off, so 12.9 gives 12. ParticleEmitter
    // converts this to an unsigned size, which is why it must not be negative.
    c.maxParticles = static_cast<int>(std::max(0.0, in.number("maxParticles")));
    // The one field whose fallback is not 0: without the element the duration is endless.
    c.duration = in.number("duration", "value", -1);
    c.angle = in.degrees("angle");
    c.angleVariance = in.degrees("angleVariance");
    c.speed = in.number("speed");
    c.speedVariance = in.number("speedVariance");
    c.gravityX = in.number("gravity", "x");
    c.gravityY = in.number("gravity", "y");
    c.radialAcceleration = in.number("radialAcceleration");
    c.radialAccelVariance = in.number("radialAccelVariance");
    c.tangentialAcceleration = in.number("tangentialAcceleration");
    c.tangentialAccelVariance = in.number("tangentialAccelVariance");
    c.maxRadius = in.number("maxRadius");
    c.maxRadiusVariance = in.number("maxRadiusVariance");
    c.minRadius = in.number("minRadius");
    c.minRadiusVariance = in.number("minRadiusVariance");
    c.rotatePerSecond = in.degrees("rotatePerSecond");
    c.rotatePerSecondVariance = in.degrees("rotatePerSecondVariance");
    c.startColor = in.color("startColor");
    c.startColorVariance = in.color("startColorVariance");
    c.endColor = in.color("finishColor");
    c.endColorVariance = in.color("finishColorVariance");
    c.startSize = in.number("startParticleSize");
    c.startSizeVariance = in.number("startParticleSizeVariance");
    c.endSize = in.number("finishParticleSize");
    c.endSizeVariance = in.numberOf("FinishParticleSizeVariance", "finishParticleSizeVariance");
    c.rotationStart = in.degrees("rotationStart");
    c.rotationStartVariance = in.degrees("rotationStartVariance");
    c.rotationEnd = in.degrees("rotationEnd");
    c.rotationEndVariance = in.degrees("rotationEndVariance");
    c.blendSource = static_cast<int>(in.number("blendFuncSource"));
    c.blendDestination = static_cast<int>(in.number("blendFuncDestination"));
    // One bad number rejects the whole file, so fields filled with fallbacks for malformed text
    // never reach a caller. On success the caller's error string is left untouched.
    if (!in.error.empty()) {
        error = in.error;
        return std::nullopt;
    }
    return c;
}

}  // namespace eng
