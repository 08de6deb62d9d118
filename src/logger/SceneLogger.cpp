/*
 * Shows log messages as rows in one panel, whose state the functions and touch callbacks share
 * through panel(). The first show builds the display tree; until then send drops its messages.
 * Each send stacks a row at the end, drops the oldest past MAX_ROWS and, unless the thumb is held,
 * moves the thumb to the end of its track. Scrolling runs from the thumb to the rows: drags, wheel
 * turns and new rows set thumbY, and follow derives the rows' offset from it.
 */
#include "logger/SceneLogger.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"

namespace {
using eng::Container;
using eng::Quad;
using eng::Ref;
using eng::TextField;

struct Row {
    Ref<Container> view;
    double height;
};

// A null content means not built yet. rowsHeight is the sum of the heights in list, and thumbY
// stays between 0 and TRACK.
struct Panel {
    Ref<Container> content, header, area, rows;
    Ref<Quad> thumb;
    std::deque<Row> list;
    double rowsHeight = 0, thumbY = 0;
    bool dragging = false;
    double grabY = 0;
    eng::Point headerGrab;
    std::vector<eng::Subscription> subs;
    // Kept apart from subs because it listens on the stage: it is made anew at addedToStage and
    // ended at removedFromStage.
    eng::Subscription wheel;
};

// Never destroyed: rows may still arrive while other statics go at exit.
Panel& panel() {
    static auto* p = new Panel;
    return *p;
}

Ref<TextField> text(double w, double h, const std::string& s, double size, std::uint32_t colour, bool bold = false) {
    auto t = eng::make<TextField>(w, h, s, "_sans", size, colour, bold);
    t->setHAlign(eng::HAlign::Left);
    t->setVAlign(eng::VAlign::Top);
    t->setTouchable(false);
    return t;
}

// Rows that fit give 0 and so do not scroll; 900 units of rows over the 300 of the area give 600.
double scrollRange(const Panel& p) { return std::max(0.0, p.rowsHeight - SceneLogger::AREA_HEIGHT); }

// The view follows the thumb: at the bottom of the track the newest row shows.
void follow(Panel& p) {
    p.thumb->setY(p.thumbY);
    // Scrolling up means a negative offset: with a range of 600, a thumb at 140 of 280 puts the
    // rows at -300.
    p.rows->setY(-scrollRange(p) * p.thumbY / SceneLogger::TRACK);
}

void moveThumb(Panel& p, double y) {
    p.thumbY = std::clamp(y, 0.0, SceneLogger::TRACK);
    follow(p);
}

void onThumbTouch(eng::TouchEvent& e) {
    Panel& p = panel();
    eng::Touch* t = e.getTouch(p.thumb.get());
    if (!t || !p.area->parent()) return;
    // Measured in the area, which stays put while the thumb moves under the pointer.
    double y = t->getLocation(p.area.get()).y;
    if (t->phase == eng::TouchPhase::Began) {
        p.dragging = true;
        // Keeps the thumb from jumping to the pointer: a press at 150 with the thumb at 140 stores
        // 10, so a move to 200 sets it to 190.
        p.grabY = y - p.thumbY;
    } else if (t->phase == eng::TouchPhase::Moved && p.dragging) {
        moveThumb(p, y - p.grabY);
    } else if (t->phase == eng::TouchPhase::Ended) {
        p.dragging = false;
    }
}

void onHeaderTouch(eng::TouchEvent& e) {
    Panel& p = panel();
    eng::Touch* t = e.getTouch(p.header.get());
    Container* parent = p.content->parent();
    if (!t || !parent) return;
    eng::Point at = t->getLocation(parent);
    if (t->phase == eng::TouchPhase::Began) {
        if (t->tapCount == 2) p.area->setVisible(!p.area->visible());
        p.headerGrab = {at.x - p.content->x(), at.y - p.content->y()};
    } else if (t->phase == eng::TouchPhase::Moved) {
        p.content->setPosition(at.x - p.headerGrab.x, at.y - p.headerGrab.y);
    }
}

void onWheel(eng::WheelEvent& e) {
    Panel& p = panel();
    // A hidden thumb means the rows fit. A deltaY of 3 moves the thumb up by 6, within the clamp
    // of moveThumb.
    if (p.thumb->visible()) moveThumb(p, p.thumbY - 2 * e.deltaY);
}

Ref<Container> buildHeader() {
    auto header = eng::make<Container>();
    header->addChild(eng::make<Quad>(SceneLogger::WIDTH, SceneLogger::HEADER_HEIGHT, 0x444444));
    auto square = eng::make<Quad>(12, 12, 0x222222);
    square->setPosition(4, 4);
    header->addChild(square);
    auto title = text(SceneLogger::WIDTH - 24, SceneLogger::HEADER_HEIGHT - 4, "murlow logger", 11, 0xFFFFFF, true);
    title->setPosition(22, 2);
    header->addChild(title);
    return header;
}

Ref<Container> buildArea(Panel& p) {
    auto area = eng::make<Container>();
    area->setY(SceneLogger::HEADER_HEIGHT);
    auto back = eng::make<Quad>(SceneLogger::WIDTH, SceneLogger::AREA_HEIGHT, 0x000000);
    back->setAlpha(0.5);
    area->addChild(back);
    auto window = eng::make<Container>();
    // The clip sits on a fixed parent of the rows; on the rows themselves it would scroll away
    // with them.
    window->setClipRect(eng::Rect{0, 0, SceneLogger::ROW_WIDTH, SceneLogger::AREA_HEIGHT});
    p.rows = eng::make<Container>();
    window->addChild(p.rows);
    area->addChild(window);
    auto track = eng::make<Quad>(SceneLogger::BAR_WIDTH, SceneLogger::AREA_HEIGHT, 0x222222);
    track->setX(SceneLogger::WIDTH - SceneLogger::BAR_WIDTH);
    area->addChild(track);
    p.thumb = eng::make<Quad>(SceneLogger::THUMB_SIZE, SceneLogger::THUMB_SIZE, 0x888888);
    p.thumb->setX(SceneLogger::WIDTH - SceneLogger::BAR_WIDTH);
    p.thumb->setVisible(false);
    area->addChild(p.thumb);
    return area;
}

void build(Panel& p) {
    p.content = eng::make<Container>();
    // A screen that goes away must not take the panel with it.
    p.content->setPersistent(true);
    p.header = buildHeader();
    p.area = buildArea(p);
    p.content->addChild(p.area);
    p.content->addChild(p.header);
    p.subs.push_back(p.thumb->on<eng::TouchEvent>("touch", onThumbTouch));
    p.subs.push_back(p.header->on<eng::TouchEvent>("touch", onHeaderTouch));
    // Registered before show attaches content, so the first attachment already brings the wheel
    // listener.
    p.subs.push_back(p.content->on("addedToStage", [] {
        Panel& q = panel();
        if (auto* stage = q.content->stage()) q.wheel = stage->on<eng::WheelEvent>("mouseWheel", onWheel);
    }));
    p.subs.push_back(p.content->on("removedFromStage", [] { panel().wheel.reset(); }));
}

std::string messageText(const eng::Value& message) {
    std::string s = eng::toText(message);
    // Erasing the \r leaves the index on the \n, from where the search goes on; a \r without a \n
    // after it stays.
    for (std::size_t at = s.find("\r\n"); at != std::string::npos; at = s.find("\r\n", at)) s.erase(at, 1);
    return s;
}

Row makeRow(LogLevel level, const eng::Value& message, const LogObject& obj) {
    Row row{eng::make<Container>(), 0};
    if (obj.present()) {
        auto name = text(SceneLogger::ROW_WIDTH, SceneLogger::CLASS_LINE_HEIGHT, obj.className(), 10, 0xFFFFFF);
        name->setWordWrap(false);
        name->setBackground(0x333333);
        name->setBorder(0xFFFFFF);
        row.view->addChild(name);
        row.height = SceneLogger::CLASS_LINE_HEIGHT;
    }
    auto [background, colour] = SceneLogger::colours(level);
    auto body = text(SceneLogger::ROW_WIDTH, 0, messageText(message), 12, colour);
    body->setAutoSize(eng::AutoSize::Vertical);
    body->setBackground(background);
    body->setBorder(0xFFFFFF);
    body->setAlpha(0.7);
    body->setY(row.height);
    row.view->addChild(body);
    // The height is read once text and auto-size are set: a name line of 15 and a body of 18 make
    // a row of 33.
    row.height += body->boxHeight();
    return row;
}

// Needs a non-empty list, which send ensures by calling it after its push. The remaining rows
// shift up so that the first starts at 0 again. During a drag the rows' container moves down by
// the same amount: after a row of 30 goes, an offset of -200 becomes -170.
void dropOldest(Panel& p) {
    Row oldest = p.list.front();
    p.list.pop_front();
    oldest.view->removeFromParent(true);
    for (auto& r : p.list) r.view->setY(r.view->y() - oldest.height);
    p.rowsHeight -= oldest.height;
    // A held thumb keeps the same rows in view.
    if (p.dragging) p.rows->setY(p.rows->y() + oldest.height);
}
}  // namespace

SceneLogger::Colours SceneLogger::colours(LogLevel level) {
    switch (level) {
        case LogLevel::Log:
        case LogLevel::Debug: return {0x444444, 0xC9C9C9};
        case LogLevel::Info: return {0x005162, 0x9BEEFF};
        case LogLevel::Warn: return {0xCECE00, 0x282800};
        case LogLevel::Error: return {0xE87400, 0x371C00};
        case LogLevel::Fatal: return {0x800000, 0xFFFFFF};
    }
    return {0x444444, 0xC9C9C9};
}

// Later calls keep the panel and its rows, and just move it, reparent it and fold or unfold the
// area.
void SceneLogger::show(eng::Container& parent, double x, double y, bool opened) {
    Panel& p = panel();
    if (!p.content) build(p);
    p.content->setPosition(x, y);
    parent.addChild(p.content);
    p.area->setVisible(opened);
}

void SceneLogger::send(LogLevel level, const eng::Value& message, const LogObject& obj) {
    Panel& p = panel();
    if (!p.content) return;
    Row row = makeRow(level, message, obj);
    row.view->setY(p.rowsHeight);
    p.rows->addChild(row.view);
    p.rowsHeight += row.height;
    p.list.push_back(std::move(row));
    // One drop is enough, as each call adds one row. The thumb test below has to follow it, since
    // a drop lowers rowsHeight.
    if (int(p.list.size()) > MAX_ROWS) dropOldest(p);
    p.thumb->setVisible(p.rowsHeight > AREA_HEIGHT);
    if (!p.dragging) moveThumb(p, TRACK);
}

eng::Ref<eng::Container> SceneLogger::content() { return panel().content; }
bool SceneLogger::isOpen() { return panel().area && panel().area->visible(); }
int SceneLogger::rowCount() { return int(panel().list.size()); }
double SceneLogger::rowsHeight() { return panel().rowsHeight; }
double SceneLogger::scrollOffset() { return panel().rows ? -panel().rows->y() : 0; }
double SceneLogger::thumbPosition() { return panel().thumbY; }
bool SceneLogger::thumbVisible() { return panel().thumb && panel().thumb->visible(); }
bool SceneLogger::dragging() { return panel().dragging; }

// Subscriptions end first, so the handlers do not run during the teardown; the wheel is therefore
// reset by hand. The fresh Panel has a null content, so send ignores messages until the next show.
void SceneLogger::reset() {
    Panel& p = panel();
    p.subs.clear();
    p.wheel.reset();
    if (p.content) {
        p.content->setPersistent(false);
        p.content->removeFromParent(true);
        p.content->dispose();
    }
    p = Panel{};
}
