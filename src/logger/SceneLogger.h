#pragma once
// The on-screen log panel: a draggable header ("murlow logger") over a
// 400 x 300 area listing every message as a coloured row, newest at the
// bottom, with a scroll bar whose thumb can be dragged or moved by the
// mouse wheel. A double click on the header folds the area away.
#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "engine/display/Container.h"
#include "logger/LogChannel.h"

class SceneLogger : public LogChannel<SceneLogger> {
public:
    static constexpr double WIDTH = 400, HEADER_HEIGHT = 20, AREA_HEIGHT = 300;
    static constexpr double ROW_WIDTH = 380, CLASS_LINE_HEIGHT = 15;
    static constexpr double BAR_WIDTH = 20, THUMB_SIZE = 20;
    static constexpr double TRACK = AREA_HEIGHT - THUMB_SIZE;
    // The oldest rows go beyond this, so a long session does not eat memory.
    static constexpr int MAX_ROWS = 500;

    struct Colours {
        std::uint32_t background, text;
    };
    static Colours colours(LogLevel level);

    // Builds the panel at the first call, places it at (x, y) in `parent`;
    // `opened` false shows only the header.
    static void show(eng::Container& parent, double x = 0, double y = 0, bool opened = true);
    // Rows arrive only once the panel exists.
    static void send(LogLevel level, const eng::Value& message, const LogObject& obj);

    // The panel's outermost container (null before the first show).
    static eng::Ref<eng::Container> content();
    static bool isOpen();
    static int rowCount();
    // Total height of the rows, and how far they are scrolled up.
    static double rowsHeight();
    static double scrollOffset();
    static double thumbPosition();
    static bool thumbVisible();
    static bool dragging();

    // Disposes the panel (tests).
    static void reset();
};
