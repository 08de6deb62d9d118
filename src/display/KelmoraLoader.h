#pragma once
// The loading screen: one view at a time, on top of the stage, between a
// show() and a hide() around one load.
#include "display/NMXLoader.h"
#include "engine/core/Ref.h"
#include "engine/display/Stage.h"

class KelmoraLoader {
    struct Token {
        explicit Token() = default;
    };

public:
    explicit KelmoraLoader(Token) {}

    static KelmoraLoader& getInstance();

    // The stage the view goes on (the application root sets it once).
    void setStage(const eng::Ref<eng::Stage>& stage) { stage_ = stage; }

    // A new view on top of the stage (a shown one is replaced).
    void show();
    // Sets the bar when a view is shown.
    void update(double ratio);
    // Removes, disposes and forgets the view; nothing when none is shown.
    void hide();

    bool shown() const { return view_ != nullptr; }
    const eng::Ref<NMXLoader>& view() const { return view_; }

private:
    eng::Weak<eng::Stage> stage_;
    eng::Ref<NMXLoader> view_;
};
