/*
 * Builds the title screen and plays its entrance. setMenu lays out the pictures and buttons once;
 * showMenu restarts the two tweens that lift the aliens and the title into place.
 * showSignedInButtons alone decides whether the members' buttons are visible, and runs at the
 * build, at every show and on connected. An open popup is held by its handle, so a null handle
 * means none is open, and destroy closes what is left and takes the tweens off the shared juggler.
 */
#include "parts/menus/MenuMain.h"

#include <algorithm>

#include "Config.h"
#include "User.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/services/Services.h"
#include "events/ButtonNames.h"

namespace {
constexpr double ROW_GAP = 12, SIDE_GAP = 24, MARGIN = 16, INTRO_DROP = 100;
constexpr double FIELD_W = 768, TITLE_ROOM = 1024;
}  // namespace

void MenuMain::setMenu() {
    buildPictures();
    buildButtons();
}

void MenuMain::buildPictures() {
    const double W = stageW(), H = stageH();
    bg_ = eng::make<eng::Image>(menulinks::texture("MainMenuBg"));
    // Covers the stage, wide ones included (the art is 768 x 1024).
    if (bg_->width() > 0 && bg_->height() > 0) bg_->setScale(std::max({1.0, H / bg_->height(), W / bg_->width()}));
    bg_->setPosition((W - bg_->width()) / 2, std::min(0.0, (H - bg_->height()) / 2));
    addChild(bg_);

    // The title grows with the screen but no wider than the stage and no
    // taller than its share of a wide stage's height; the design field stays
    // centred, so nothing of it leaves the stage.
    const double s = std::max(1.0, std::min(W / FIELD_W, H / TITLE_ROOM));
    animCont_ = eng::make<eng::Container>();
    animCont_->setScale(s);
    // Puts the middle of the design field, padLeft + 384 before scaling, at the middle of the
    // stage. On a 1536 x 2048 stage s is 2 and x is 768 - 2 * (padLeft + 384), so that point lands
    // at 768.
    animCont_->setX(W / 2 - s * (Config::padLeft + FIELD_W / 2));
    aliens_ = eng::make<eng::Image>(menulinks::texture("mainAliens"));
    aliens_->setPosition(Config::padLeft + ALIENS_INIT_X, ALIENS_INIT_Y);
    title_ = eng::make<eng::Image>(menulinks::texture("mainTitle"));
    title_->setPosition(Config::padLeft, TITLE_INIT_Y);
    animCont_->addChild(aliens_);
    animCont_->addChild(title_);
    addChild(animCont_);
}

eng::Ref<MenuBtnBase> MenuMain::bigButton(const std::string& title, const std::string& name) {
    auto b = eng::make<MenuBtnBase>(title, name);
    b->setScale(BIG_BUTTON);
    addChild(b);
    return b;
}

void MenuMain::buildButtons() {
    const double W = stageW(), H = stageH();
    btnStart = bigButton("START", btn::MnMenuStart);
    btnHowTo_ = bigButton("HOW TO PLAY", btn::MnMenuHowTo);
    // CONNECT is made in an installed app, and also anywhere else when DISTRIBUTION is off.
    // Otherwise btnConnect_ stays null and HOW TO PLAY is centred alone.
    const bool withConnect = eng::Services::platform().isInstalledApp() || !Config::DISTRIBUTION;
    if (withConnect) btnConnect_ = bigButton("CONNECT", btn::MnMenuConnect);
    btnSharing_ = bigButton("SHARING", "");
    if (Config::MULTIPLAYER) btnChallenge_ = bigButton("CHALLENGE", btn::Challenge);

    // START's top sits at three quarters of the screen, raised where the
    // three rows of 1.4x buttons would run off the bottom.
    const double bw = btnStart->width(), bh = btnStart->height();
    // With H = 1024 and buttons 100 high, three quarters is 768 but the rows need 1024 - 16 - 300
    // - 24 = 684, so 684 wins and the last row ends 16 above the bottom.
    const double startY = std::min(H * 0.75, H - MARGIN - 3 * bh - 2 * ROW_GAP);
    const double rowY = startY + bh + ROW_GAP, shareY = rowY + bh + ROW_GAP;
    btnStart->setPosition((W - bw) / 2, startY);
    if (btnConnect_) {
        // START's width serves for the other big buttons too, which leaves the pair a gap of 24
        // around the centre line.
        btnHowTo_->setPosition(W / 2 - SIDE_GAP / 2 - bw, rowY);
        btnConnect_->setPosition(W / 2 + SIDE_GAP / 2, rowY);
    } else {
        btnHowTo_->setPosition((W - bw) / 2, rowY);
    }
    // The place depends on whether CHALLENGE was made, not on whether it is visible just now.
    if (btnChallenge_) {
        btnChallenge_->setPosition(W / 2 - SIDE_GAP / 2 - bw, shareY);
        btnSharing_->setPosition(W / 2 + SIDE_GAP / 2, shareY);
    } else {
        btnSharing_->setPosition((W - bw) / 2, shareY);
    }
    sharingSub_ = btnSharing_->on("triggered", [this] { openSharing(); });

    // A plain button: no click sound.
    btnGift_ = eng::make<eng::Button>(menulinks::texture("Gift_Button3"));
    // Beside START: the top-left corner is the title's "N".
    btnGift_->setPosition(std::max(MARGIN, btnStart->x() - SIDE_GAP - btnGift_->width()),
                          startY + (bh - btnGift_->height()) / 2);
    giftSub_ = btnGift_->on("triggered", [this] { openPrizeHistory(); });
    addChild(btnGift_);

    version_ = eng::make<eng::TextField>(200, 40, std::string("v ") + Config::WEB_VERSION, "MainFrame", 24, 0xFFFFFF);
    version_->setHAlign(eng::HAlign::Right);
    version_->setTouchable(false);
    version_->setPosition(W - 200 - MARGIN, H - 40 - MARGIN / 2);
    addChild(version_);

    showSignedInButtons();
}

void MenuMain::showMenu() {
    if (!isBuilt()) return;
    showSignedInButtons();
    auto& juggler = eng::Juggler::main();
    // A tween left from an earlier show has to go first, or two tweens would move the same
    // picture.
    if (aliensTween_) juggler.remove(aliensTween_.get());
    if (titleTween_) juggler.remove(titleTween_.get());

    const double aliensY = ALIENS_INIT_Y, titleY = TITLE_INIT_Y;
    // Both pictures start 100 below their resting place and fully transparent: the aliens rise
    // from 131 to 31, the title from -36 to -136.
    aliens_->setY(aliensY + INTRO_DROP);
    aliens_->setAlpha(0);
    aliensTween_ = eng::make<eng::Tween>(aliens_, 0.5, "easeOutBack");
    aliensTween_->moveTo(aliens_->x(), aliensY).fadeTo(1).setDelay(0.2);
    juggler.add(aliensTween_);

    title_->setY(titleY + INTRO_DROP);
    title_->setAlpha(0);
    titleTween_ = eng::make<eng::Tween>(title_, 0.6, "easeOut");
    titleTween_->moveTo(title_->x(), titleY).fadeTo(1);
    juggler.add(titleTween_);
}

void MenuMain::showSignedInButtons() {
    const bool member = User::isFullRegistered();
    if (btnSharing_) btnSharing_->setVisible(member);
    if (btnGift_) btnGift_->setVisible(member);
    if (btnChallenge_) btnChallenge_->setVisible(member);
}

void MenuMain::connected() {
    showSignedInButtons();
    menulinks::checkPrizes();
}

void MenuMain::openSharing() {
    // The handle blocks a second dialog while one is open, and the callback clears it so the
    // button works again. That deletes the handle inside its own close handler, which uses none of
    // its members after the call.
    if (sharingPop_) return;
    sharingPop_ = menulinks::openSharingPopup(*this, "home", [this] { sharingPop_.reset(); });
}

void MenuMain::openPrizeHistory() {
    if (prizePop_) return;
    prizePop_ = menulinks::openPrizeHistory(*this, [this] { prizePop_.reset(); });
}

void MenuMain::destroy() {
    // The taps are cut off first, so no popup can be opened while the rest is taken down.
    sharingSub_.reset();
    giftSub_.reset();
    // Popups still open would otherwise call back into a freed menu.
    if (sharingPop_) sharingPop_->close();
    if (prizePop_) prizePop_->close();
    // close() does not run the onClosed callbacks, so the handles are cleared here by hand.
    sharingPop_.reset();
    prizePop_.reset();
    auto& juggler = eng::Juggler::main();
    if (aliensTween_) juggler.remove(aliensTween_.get());
    if (titleTween_) juggler.remove(titleTween_.get());
}
