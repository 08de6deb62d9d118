#pragma once
// The one-time hint lines near the bottom of the stage. Lines queue up: a new
// hint cuts the line on show short and its lines wait behind any still queued.
// Each line rises in (0.4 s), stays 1 s and rises out (0.4 s) on the
// animation clock, which runs on while the game is paused.
#include <string>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/text/TextField.h"
#include "parts/game/GameLayers.h"

class GHintTxt : public GHintLayer {
public:
    static constexpr double IN_S = 0.4, STAY_S = 1, OUT_S = 0.4, RISE = 100;
    static constexpr double ABOVE_BOTTOM = 330;

    // The lines of hints 0 to 4.
    static const std::vector<std::vector<std::string>>& HINT_TXTS();

    GHintTxt();
    void showHintTxt(int hintId) override;
    void dispose() override;

    const eng::TextField& field() const { return *field_; }
    std::size_t queued() const { return queue_.size(); }

private:
    void showNext();

    // Lines of HINT_TXTS, oldest first.
    std::vector<const std::string*> queue_;
    eng::Ref<eng::TextField> field_;
    // Rising in and out, made once and started afresh for each line.
    eng::Ref<eng::Tween> in_, out_;
};
