/*
 * Computes map positions and reads level progress without keeping state of its own. Levels count
 * from 1 while the Config lists count from 0, hence the level - 1 in the lookups. The zoom
 * functions take sizes and scales as plain numbers, and zoomTarget() returns a scroll and a
 * container position that belong together.
 */
#include "states/map/MapLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Config.h"

namespace maplayout {

std::uint32_t clampLevel(std::uint32_t level, std::uint32_t total) {
    // The inner max keeps the upper bound at 1 or more, since std::clamp is undefined when the
    // bounds cross.
    return std::clamp<std::uint32_t>(level, 1, std::max<std::uint32_t>(total, 1));
}

bool slotUnlocked(std::size_t index, bool unlockAll) { return unlockAll || Config::lvlUnlocked.get(index) == 1; }

std::uint32_t bestStars(std::uint32_t level) {
    if (level == 0) return 0;
    const double s = Config::lvlStars.get(level - 1);
    // NaN and infinity must go before the cast, which is undefined for them. Then 2.7 reads as 2
    // and 7 as 3.
    if (!std::isfinite(s) || s <= 0) return 0;
    return static_cast<std::uint32_t>(std::min(s, 3.0));
}

std::string bestScoreText(std::uint32_t level) {
    const double s = level > 0 ? Config::lvlScores.get(level - 1) : 0;
    if (!std::isfinite(s) || s <= 0) return "0";
    return std::to_string(static_cast<long long>(s));
}

std::optional<std::size_t> slotIndexOf(const std::vector<MapSlotVO>& slots, std::uint32_t id) {
    // The shipped map keeps ids in order (index = id - 1); look further only
    // for a map with gaps.
    if (id >= 1 && id <= slots.size() && slots[id - 1].id == id) return id - 1;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].id == id) return i;
    return std::nullopt;
}

// From 3 to 6 gives 4, 5, 6; from 6 to 4 gives 5, 4; equal ids give an empty path.
std::vector<std::uint32_t> walkPath(std::uint32_t from, std::uint32_t to) {
    std::vector<std::uint32_t> path;
    while (from != to) {
        from = from < to ? from + 1 : from - 1;
        path.push_back(from);
    }
    return path;
}

double maxScroll(double scaledHeight, double screenH) {
    return scaledHeight - screenH - (PADDING_TOP + PADDING_BOTTOM);
}

Zoom zoomTarget(const ZoomInput& in, double z) {
    Zoom out{};
    // Scroll is measured at the initial scale, not at z. With sy 1000, s0 1 and a screen 800 high,
    // t is 1000 - 400 - 495 = 105. The zero bound comes last, so a negative maxScroll ends as 0.
    double t = in.sy * in.s0 - in.screenH / 2 - (PADDING_TOP - PADDING_BOTTOM);
    if (t > in.maxScroll) t = in.maxScroll;
    if (t < 0) t = 0;
    out.scroll = t;
    double x = -in.sx * z + in.screenW / 2 - in.sw / 2;
    double y = -in.sy * z + t + in.screenH / 2 - in.sh / 2 + PADDING_TOP;
    // In this order: a later bound wins over an earlier one.
    if (y > 0) y = 0;
    if (x > 0) x = 0;
    if (x < in.screenW - in.mapW * z) x = in.screenW - in.mapW * z;
    // Here the two bounds above contradict each other, so centring replaces their result: a 600
    // map on an 800 screen at z 1 gets x 100.
    if (in.mapW * z < in.screenW) x = centredX(in.screenW, in.mapW, z);
    if (y < in.screenH - in.mapH * z + t + PADDING_TOP + PADDING_BOTTOM)
        y = in.screenH - in.mapH * z + t + PADDING_TOP + PADDING_BOTTOM;
    out.x = x;
    out.y = y;
    return out;
}

double initialScale(double screenW, double screenH, double pieceW) {
    if (pieceW <= 0) return 1;
    return std::min(screenW, std::max(screenH, 1.0)) / pieceW;
}

// ZOOM wins until s0 passes about 1.15; an s0 of 2 gives 2.6.
double chosenZoom(double s0) { return std::max(ZOOM, s0 * CHOSEN_OVER_S0); }

double centredX(double screenW, double mapW, double z) { return (screenW - mapW * z) / 2; }

}  // namespace maplayout
