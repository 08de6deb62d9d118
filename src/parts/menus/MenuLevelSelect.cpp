/*
 * Builds a grid of level buttons with a pager below it, and remakes only the grid when the page
 * changes. The zero-based page_ is what the grid and the label share: turnPage moves it, then
 * brings both into line. In setMenu, BACK has to be placed before buildPager runs, because the
 * pager takes its height on the screen from that button.
 */
#include "parts/menus/MenuLevelSelect.h"

#include <algorithm>
#include <string>

#include "Config.h"
#include "engine/events/TouchEvent.h"
#include "events/ButtonNames.h"
#include "parts/menus/MenuLinks.h"
#include "server/ChallengeServer.h"

namespace {
constexpr double TITLE_Y = 60, TITLE_H = 80, TITLE_SIZE = 48;
constexpr double GRID_TOP = 200, CELL_W = 240, CELL_H = 230;
constexpr double PAGER_H = 60, PAGER_GAP = 30, LABEL_W = 160, BOTTOM_MARGIN = 40;

// A touch that ends on the arrow turns the page.
eng::Subscription onArrow(eng::Image& arrow, int step, MenuLevelSelect& menu) {
    // The handler holds plain references to the arrow and the menu, so the subscription must not
    // outlive either. The menu keeps it in leftSub_ or rightSub_.
    return arrow.on<eng::TouchEvent>("touch", [&arrow, &menu, step](eng::TouchEvent& e) {
        eng::Touch* t = e.getTouch(&arrow, eng::TouchPhase::Ended);
        if (t && !t->cancelled && t->isOver(arrow)) menu.turnPage(step);
    });
}
}  // namespace

void MenuLevelSelect::setMenu() {
    const double W = stageW(), H = stageH();
    bg_ = eng::make<eng::Image>(menulinks::texture("LvlSelectBg"));
    bg_->setWidth(W);
    bg_->setHeight(H);
    addChild(bg_);

    title_ = eng::make<eng::TextField>(W, TITLE_H, "CHALLENGE A PLAYER", "font_btn", TITLE_SIZE, 0xFFFFFF);
    title_->setY(TITLE_Y);
    title_->setAutoScale(true);
    title_->setTouchable(false);
    addChild(title_);

    btnBack_ = eng::make<MenuBtnBase>("BACK", btn::MnLvlSelectBack);
    btnBack_->setPosition((W - btnBack_->width()) / 2, H - BOTTOM_MARGIN - btnBack_->height());
    addChild(btnBack_);

    buildPage();
    buildPager();
    // The next bet connects anew, whatever an earlier visit left behind.
    if (Config::MULTIPLAYER) ChallengeServer::getInstance().disconnect();
}

void MenuLevelSelect::showMenu() {
    for (auto& b : buttons_) b->updateBtn();
}

void MenuLevelSelect::buildPage() {
    for (auto& b : buttons_) b->removeFromParent(true);
    buttons_.clear();
    const double left = (stageW() - CELL_W * PER_ROW) / 2;
    // Levels count from 1. With 3 levels and 12 to a page, page 0 runs from 1 to min(3, 12) = 3.
    const int first = page_ * PER_PAGE + 1, last = std::min(LEVEL_COUNT, first + PER_PAGE - 1);
    for (int level = first; level <= last; ++level) {
        const int i = level - first;
        auto b = eng::make<LevelSelectBtn>(level);
        // Column is i % 3 and row is i / 3, so i = 4 would land in column 1, row 1, both counted
        // from 0. The last term of x centres the button in its cell.
        b->setPosition(left + (i % PER_ROW) * CELL_W + (CELL_W - b->width()) / 2, GRID_TOP + (i / PER_ROW) * CELL_H);
        addChild(b);
        buttons_.push_back(std::move(b));
    }
}

void MenuLevelSelect::buildPager() {
    const double y = btnBack_->y() - PAGER_GAP - PAGER_H, cx = stageW() / 2;
    pageLabel_ = eng::make<eng::TextField>(LABEL_W, PAGER_H, "", "font_btn", 32, 0xFFFFFF);
    pageLabel_->setPosition(cx - LABEL_W / 2, y);
    pageLabel_->setTouchable(false);
    addChild(pageLabel_);

    right_ = eng::make<eng::Image>(menulinks::texture("arrow"));
    right_->setPosition(cx + LABEL_W / 2, y);
    left_ = eng::make<eng::Image>(menulinks::texture("arrow"));
    left_->setScaleX(-1);  // the same art, pointing back
    left_->setPosition(cx - LABEL_W / 2, y);
    addChild(left_);
    addChild(right_);
    leftSub_ = onArrow(*left_, -1, *this);
    rightSub_ = onArrow(*right_, +1, *this);

    // For 3 levels totalPages() is (3 + 11) / 12 = 1, so the arrows and label are made but stay
    // hidden.
    const bool paged = totalPages() >= 2;
    for (auto* o : {static_cast<eng::DisplayObject*>(left_.get()), static_cast<eng::DisplayObject*>(right_.get()),
                    static_cast<eng::DisplayObject*>(pageLabel_.get())})
        o->setVisible(paged);
    updatePageLabel();
}

void MenuLevelSelect::turnPage(int step) {
    // A step past either end clamps back to the current page, and the early return then spares the
    // rebuild.
    const int next = std::clamp(page_ + step, 0, totalPages() - 1);
    if (next == page_) return;
    page_ = next;
    updatePageLabel();
    buildPage();
}

void MenuLevelSelect::updatePageLabel() {
    pageLabel_->setText(std::to_string(page_ + 1) + " / " + std::to_string(totalPages()));
}
