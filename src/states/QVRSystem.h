#pragma once
// The referral reward: a new player registered as a member's referral sees
// who sent them the gems, while the progression with the reward is saved;
// the AWESOME button waits for that save, then enters Home. The caption
// "Branch" marks a referral that came through a deep link.
#include <memory>
#include <string>
#include <vector>

#include "engine/app/State.h"
#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/events/Subscription.h"
#include "engine/text/TextField.h"
#include "parts/menus/MenuBtnBase.h"
#include "utils/Brust.h"

class QVRSystem : public eng::State {
public:
    static constexpr const char* BUTTON_LABEL = "AWESOME";
    static constexpr const char* DEEP_LINK_CAPTION = "Branch";
    static constexpr const char* BOX_TEXTURE = "NMX_Background_Box";
    static constexpr const char* TITLE_TEXTURE = "titles/Congratulations";
    static constexpr const char* RUBY_TEXTURE = "Ruby_Set";
    static constexpr const char* CHEST_TEXTURE = "qvr/Chest_of_Gems";
    static constexpr double BOX_W = 680, BOX_H = 900;
    static constexpr double PORTRAIT_SCALE = 0.6, DEFAULT_PORTRAIT_SCALE = 0.7;

    explicit QVRSystem(bool deepLink = false);
    ~QVRSystem() override;
    void destroy() override;
    std::string stateName() const override { return "QVRSystem"; }

    bool deepLink() const { return deepLink_; }
    const eng::Ref<MenuBtnBase>& button() const { return button_; }
    // The flattened layer: box, caption, title pictures and reward texts.
    const eng::Ref<eng::Container>& layer() const { return layer_; }
    const eng::Ref<eng::Image>& chest() const { return chest_; }
    const Brust& burst() const { return burst_; }
    // Holds the referrer's round portrait once there is one.
    const eng::Ref<eng::Container>& portrait() const { return portrait_; }
    const eng::Ref<eng::TextField>& referrerName() const { return name_; }
    // The layer's texts, then the others, each set top to bottom.
    std::vector<std::string> texts() const;

private:
    double centreX() const;
    double boxTop() const;
    eng::Ref<eng::Image> layerPicture(const char* texture, double x, double y);
    eng::Ref<eng::TextField> label(eng::Container& parent, const std::string& content, double x, double y, double w,
                                   double h, double size);
    void addTitle(double y);
    void addChest(double centreY);
    void addPortrait(double y);
    void onAvatarLoaded();
    void addReferrerLines(double x, double y);
    void addButton();
    void save();
    void leave();

    bool deepLink_;
    eng::Ref<eng::Container> layer_, linesLayer_;
    eng::Ref<eng::Image> chest_;
    Brust burst_;
    eng::Ref<eng::Container> portrait_;
    eng::Ref<eng::TextField> name_;
    std::vector<eng::Ref<eng::TextField>> layerTexts_, texts_;
    eng::Ref<MenuBtnBase> button_;
    eng::Subscription buttonSub_, avatarSub_;
    // The save's completion may come after the screen is gone.
};
