#pragma once
// The map's arithmetic, kept apart from the display so it can be checked on
// its own: level clamping, which slots open, the pointer's walk, and the
// zoom's scroll and container targets.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vo/MapSlotVO.h"

namespace maplayout {

constexpr double PADDING_TOP = 520;
constexpr double PADDING_BOTTOM = 25;
constexpr double ELASTICITY = 0.018;
constexpr double ZOOM = 1.5;
constexpr double CHOSEN_OVER_S0 = 1.3;  // the least zoom, relative to the initial scale
// Far enough above the slot's centre that the ship clears its number.
constexpr double POINTER_OFFSET = 36;

// The saved level kept within [1, total] (1 when there are no levels).
std::uint32_t clampLevel(std::uint32_t level, std::uint32_t total);

// The slot at index i takes taps when its level is unlocked or all are.
bool slotUnlocked(std::size_t index, bool unlockAll);

// The best stars shown for a level: missing or bad entries read as 0.
std::uint32_t bestStars(std::uint32_t level);
// The best score as a plain number, "0" when there is none.
std::string bestScoreText(std::uint32_t level);

// Index of the slot whose id is that level; none when the map lacks it.
std::optional<std::size_t> slotIndexOf(const std::vector<MapSlotVO>& slots, std::uint32_t id);

// The slot ids the pointer passes through, one step at a time, from one id
// to another (the start excluded, the goal included).
std::vector<std::uint32_t> walkPath(std::uint32_t from, std::uint32_t to);

// The largest scroll position: scaled map height - screen height - 545.
double maxScroll(double scaledHeight, double screenH);

struct Zoom {
    double scroll;  // the view's scroll target
    double x, y;    // the container's position
};

struct ZoomInput {
    double sx, sy, sw, sh;  // the chosen slot, in map coordinates
    double mapW, mapH;      // the unscaled map size
    double s0;              // the initial scale
    double screenW, screenH;
    double maxScroll;
};

// Where the view scrolls and the container moves to show the slot at zoom z.
// A map narrower than the screen stands centred.
Zoom zoomTarget(const ZoomInput& in, double z);

// The initial scale: the map fills the screen's width, but on a screen wider
// than it is tall it is only as wide as the screen is tall, so that a wide
// window still shows a good stretch of the road, not four slots.
double initialScale(double screenW, double screenH, double pieceW);
// The zoom onto a chosen level: ZOOM, or more where the initial scale is
// larger, so choosing a level always brings the map closer.
double chosenZoom(double s0);
// The container's x at scale z: centred when the map is narrower than the screen.
double centredX(double screenW, double mapW, double z);

}  // namespace maplayout
