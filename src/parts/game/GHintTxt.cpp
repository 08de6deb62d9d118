#include "parts/game/GHintTxt.h"

#include "Config.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"

namespace {
constexpr double FIELD_W = 600, FIELD_H = 50;
}

const std::vector<std::vector<std::string>>& GHintTxt::HINT_TXTS() {
    static const std::vector<std::vector<std::string>> hints{{"TAP TO RELEASE THE BALL"},
                                                             {"CATCH FALLING POWERUPS"},
                                                             {"LASER ACQUIRED", "TAP TO FIRE"},
                                                             {"GUIDED MISSILE ACQUIRED", "TAP TO GUIDE MISSILE"},
                                                             {"BUY ITEMS IN THE SHOP", "FOR MORE POWERUPS"}};
    return hints;
}

GHintTxt::GHintTxt() {
    setTouchable(false);
    setVisible(false);
    // 330 px above the field's bottom: on a stage taller than the field the
    // line still stands in the field, above the paddle.
    setPosition(Config::stageW / 2.0, Config::padTop + Config::GAME_H - ABOVE_BOTTOM);
    field_ = eng::make<eng::TextField>(FIELD_W, FIELD_H, "", "font_btn", 22, 0xFFFFFF);
    field_->setHAlign(eng::HAlign::Center);
    field_->setTouchable(false);
    field_->setX(-FIELD_W / 2);
    addChild(field_);
    std::size_t lines = 0;
    for (const auto& hint : HINT_TXTS()) lines += hint.size();
    queue_.reserve(lines);  // each hint shows once a level at most
    in_ = eng::make<eng::Tween>(field_, IN_S);
    out_ = eng::make<eng::Tween>(field_, OUT_S);
}

void GHintTxt::showHintTxt(int hintId) {
    const auto& hints = HINT_TXTS();
    if (hintId < 0 || hintId >= static_cast<int>(hints.size())) return;
    for (const auto& line : hints[static_cast<std::size_t>(hintId)]) queue_.push_back(&line);
    // The line on show is cut short; the oldest queued line comes next.
    eng::Juggler::main().removeTweens(field_.get());
    showNext();
}

void GHintTxt::showNext() {
    if (queue_.empty()) {
        setVisible(false);
        return;
    }
    setVisible(true);
    field_->setText(*queue_.front());
    queue_.erase(queue_.begin());
    field_->setY(RISE);
    field_->setAlpha(0);
    // Neither tween is in the juggler here: the line on show was cut short
    // (its tweens removed) or its rise out has just ended.
    in_->reset(field_, IN_S, "easeOut").moveTo(field_->x(), 0).fadeTo(1);
    out_->reset(field_, OUT_S, "easeIn").setDelay(STAY_S).moveTo(field_->x(), -RISE).fadeTo(0);
    // A tween calls back only while its target lives, and the field lives
    // with this layer, whose dispose removes both tweens: `this` is safe, and
    // held without heap.
    out_->onComplete = [this] {
        if (!isDisposed()) showNext();
    };
    in_->setNextTween(out_);
    eng::Juggler::main().add(in_);
}

void GHintTxt::dispose() {
    queue_.clear();
    if (field_) eng::Juggler::main().removeTweens(field_.get());
    GHintLayer::dispose();
}
