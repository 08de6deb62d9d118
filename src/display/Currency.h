#pragma once
// The balance bar: the gem counter and, unless hidden, the social-points
// counter, read from User. With the plus button, a tap on it raises
// GEMS_SHOP on the bar itself (not on the stage, not bubbling); the host
// listens on its bar and opens the gem shop.
#include <string>

#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/events/Subscription.h"
#include "engine/text/TextField.h"
#include "engine/ui/Button.h"

class Currency : public eng::Container {
public:
    static constexpr const char* GEMS_SHOP = "onGemShop";

    explicit Currency(bool showPlus = false, bool displaySocialPoint = true);

    // Both numbers from User again (the hidden one too).
    void update();
    // Centred horizontally on the screen, 16 px below the top.
    void position();
    // Stops listening to the plus button.
    void destroy();

    const std::string& gemsText() const { return gemsTxt_->text(); }
    const std::string& socialPointsText() const { return spTxt_->text(); }
    // Null without the plus button.
    const eng::Ref<eng::Button>& plusButton() const { return plus_; }

private:
    eng::Ref<eng::Image> gemBar_, spBar_;
    eng::Ref<eng::TextField> gemsTxt_, spTxt_;
    eng::Ref<eng::Button> plus_;
    eng::Subscription plusSub_;
};
