#pragma once
// The popup of a chosen level: its title, best stars and best score, PLAY
// (pulsing for as long as it lives) and a close button. It only reports the
// two taps; the map decides what they do.
#include <array>
#include <cstdint>
#include <functional>

#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/events/Subscription.h"
#include "engine/text/TextField.h"
#include "engine/ui/Button.h"

class MenuBtnBase;

class LevelPopup : public eng::Container {
public:
    explicit LevelPopup(std::uint32_t level);

    std::function<void()> onPlay, onClose;

    // Places it on the screen and grows it in.
    void open(double screenW);
    void destroy();

    std::uint32_t level() const { return level_; }
    const std::string& titleText() const { return title_->text(); }
    const std::string& scoreText() const { return score_->text(); }
    std::uint32_t stars() const { return stars_; }
    // Star k (1..3) drawn grey.
    bool starGrey(std::uint32_t k) const { return k >= 1 && k <= 3 && starImgs_[k - 1] && starImgs_[k - 1]->filter(); }
    const eng::Ref<MenuBtnBase>& playButton() const { return play_; }
    const eng::Ref<eng::Button>& closeButton() const { return close_; }

private:
    void addStars();

    std::uint32_t level_, stars_;
    double boxH_ = 0;
    eng::Ref<eng::Image> box_;
    eng::Ref<eng::TextField> title_, score_;
    std::array<eng::Ref<eng::Image>, 3> starImgs_;
    eng::Ref<MenuBtnBase> play_;
    eng::Ref<eng::Button> close_;
    eng::Subscription playSub_, closeSub_;
};
