#pragma once
// Menu 2, the challenge level select: CHALLENGE A PLAYER over the plain
// backdrop, a page of level buttons three to a row (each opens the road to
// a challenge), the page arrows and label (only with two pages or more),
// and BACK ("btnMnLvlSelectBack", answered with a new Home).
#include <vector>

#include "engine/display/Image.h"
#include "engine/events/Subscription.h"
#include "engine/text/TextField.h"
#include "parts/menus/MenuBase.h"
#include "parts/menus/MenuBtnBase.h"
#include "parts/menus/menusParts/LevelSelectBtn.h"

class MenuLevelSelect : public MenuBase {
public:
    static constexpr int LEVEL_COUNT = 3;
    static constexpr int PER_PAGE = 12;
    static constexpr int PER_ROW = 3;

    void setMenu() override;
    void showMenu() override;

    int currentPage() const { return page_; }
    static constexpr int totalPages() { return (LEVEL_COUNT + PER_PAGE - 1) / PER_PAGE; }
    // One page forward (+1) or back (-1), within the pages there are.
    void turnPage(int step);

    const std::vector<eng::Ref<LevelSelectBtn>>& levelButtons() const { return buttons_; }
    const eng::Ref<eng::Image>& leftArrow() const { return left_; }
    const eng::Ref<eng::Image>& rightArrow() const { return right_; }
    const eng::Ref<eng::TextField>& pageLabel() const { return pageLabel_; }

private:
    void buildPage();
    void buildPager();
    void updatePageLabel();

    int page_ = 0;
    eng::Ref<eng::Image> bg_, left_, right_;
    eng::Ref<eng::TextField> title_, pageLabel_;
    eng::Ref<MenuBtnBase> btnBack_;
    std::vector<eng::Ref<LevelSelectBtn>> buttons_;
    eng::Subscription leftSub_, rightSub_;
};
