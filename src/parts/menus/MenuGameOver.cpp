/*
 * Shows one of two boxes, chosen when the menu is built: a game-over box that can sell an extra
 * life, or a congratulations text after the last level. setMenu creates the parts; showMenu fills
 * in or reveals what belongs to this showing, plays the matching sound and saves. A tap on the
 * continue button pays with gems if there are enough, otherwise with social points, and both ways
 * lead to resume. paying_ stays set from the deduction until the save or purchase answers, so
 * further taps cannot charge twice.
 */
#include "parts/menus/MenuGameOver.h"

#include "Config.h"
#include "User.h"
#include "display/Popup.h"
#include "engine/app/Timers.h"
#include "events/ButtonNames.h"
#include "events/Dispatch.h"
#include "events/GameEvents.h"
#include "helpers/AssetsHolder.h"
#include "helpers/SoundManager.h"
#include "logger/Log.h"
#include "parts/menus/MenuLinks.h"

namespace {

constexpr double SMALL_BOX_SCALE = 1.1, TEXT_SIZE = 22, CONGRATS_SIZE = 28;
constexpr double TITLE_Y = 40, PRICE_Y = 120, PRICE_H = 190, BUTTON_GAP = 20;
constexpr double NO_MONEY_MS = 1000;

const char* const GAME_OVER_TITLE = "GAME OVER";
const char* const PRICE_TEXT = "Buy One Extra Life for\n100 Gems or\n10 Social Points";
const char* const NO_MONEY = "No enough\nSocial Points\nor gems!";

std::string congratsParagraphs() {
    return std::string("You have won all of the levels that are currently available in Nimbrax today.\n\nYOU ROCK!!!") +
        "\n\nGood news:\nMany more levels are about to become available as we are constantly adding new "
        "exciting Levels, Enemies, and Enviornments for you to Enjoy!" +
        "\n\nPlease check for more updates soon!";
}

eng::Ref<eng::TextField> whiteText(double w, double h, const std::string& text, double size) {
    auto t = eng::make<eng::TextField>(w, h, text, "font_btn", size, 0xFFFFFF);
    t->setTouchable(false);
    return t;
}

// Uses the texture already held and looks it up by name only when there is none.
eng::Ref<eng::Texture> cached(const eng::Ref<eng::Texture>& tx, const char* name) {
    return tx ? tx : menulinks::texture(name);
}

}  // namespace

void MenuGameOver::setMenu() {
    // Copied once, because the two boxes create different members: showMenu goes by this copy and
    // so touches only those that were built, even if Config::lastLevel changes later.
    congrats_ = Config::lastLevel;
    panel_ = eng::make<eng::Container>();
    addChild(panel_);
    // Made before the branch since both boxes use it; each build function places it and adds it to
    // the panel.
    btnSelect_ = eng::make<MenuBtnBase>("SELECT LEVEL", btn::LvlCompSelect);
    if (congrats_) buildCongratulations();
    else buildGameOver();
}

void MenuGameOver::buildGameOver() {
    auto bg = eng::make<eng::Image>(cached(AssetsHolder::menuRectBgTx, "menuSt/MenuSmallBgRect"));
    bg->setScale(SMALL_BOX_SCALE);
    bg->setTouchable(false);
    panel_->addChild(bg);
    // Measured after the scale is set, because these values both centre the panel and lay out
    // everything inside it.
    const double w = bg->width(), h = bg->height();
    panel_->setPosition((stageW() - w) / 2, (stageH() - h) / 2);

    title_ = whiteText(w, 60, GAME_OVER_TITLE, TEXT_SIZE);
    title_->setY(TITLE_Y);
    title_->setVisible(false);  // shown by showMenu
    panel_->addChild(title_);
    priceTxt_ = whiteText(w, PRICE_H, PRICE_TEXT, TEXT_SIZE);
    priceTxt_->setY(PRICE_Y);
    panel_->addChild(priceTxt_);

    btnContinue_ = eng::make<MenuBtnBase>("CONTINUE?", btn::GmOverBuyLife);
    btnContinue_->dispatchBtnEvent = false;  // this menu decides what the tap does
    const auto& pink = AssetsHolder::menuBtnPinkTxs;
    // The list may hold fewer than two textures, so its size is checked before each index; a null
    // sends cached to the lookup by name.
    btnContinue_->setUpTexture(cached(pink.size() > 0 ? pink[0] : nullptr, "menuSt/btnBgContinueUp"));
    btnContinue_->setDownTexture(cached(pink.size() > 1 ? pink[1] : nullptr, "menuSt/btnBgContinueDn"));
    // Comes to 120 + 190 + 20 = 330, and is kept because showGameOver places the select button
    // relative to it.
    continueY_ = PRICE_Y + PRICE_H + BUTTON_GAP;
    btnContinue_->setPosition((w - btnContinue_->width()) / 2, continueY_);
    continueSub_ = btnContinue_->on("triggered", [this] { onContinueTap(); });
    panel_->addChild(btnContinue_);

    btnSelect_->setX((w - btnSelect_->width()) / 2);
    panel_->addChild(btnSelect_);
}

void MenuGameOver::buildCongratulations() {
    auto box = eng::make<eng::Image>(menulinks::texture("NMX_Background_Box"));
    box->setTouchable(false);
    panel_->addChild(box);
    // If the picture has no size, 680 x 900 stands in, so the text and the button still get room.
    const double w = box->width() > 0 ? box->width() : 680, h = box->height() > 0 ? box->height() : 900;
    panel_->setPosition((stageW() - w) / 2, (stageH() - h) / 2);

    auto title = eng::make<eng::Image>(menulinks::texture("titles/Congratulations"));
    title->setPosition((w - title->width()) / 2, 40);
    title->setTouchable(false);
    panel_->addChild(title);

    const double textTop = title->y() + title->height() + 30;
    // The text fills the space between the title and the bottom 160 px, which are left for the
    // button. With a box 900 high and a title 70 high, textTop is 40 + 70 + 30 = 140 and the text
    // gets 900 - 140 - 160 = 600.
    congratsTxt_ = whiteText(w - 80, h - textTop - 160, "", CONGRATS_SIZE);
    congratsTxt_->setWordWrap(true);
    congratsTxt_->setAutoScale(true);
    congratsTxt_->setPosition(40, textTop);
    panel_->addChild(congratsTxt_);

    btnSelect_->setPosition((w - btnSelect_->width()) / 2, h - btnSelect_->height() - 50);
    panel_->addChild(btnSelect_);
}

void MenuGameOver::showMenu() {
    if (!panel_) return;  // not on the stage yet
    if (congrats_) {
        congratsTxt_->setText(congratsParagraphs());
        SoundManager::playLevelCompleteSnd();
    } else {
        showGameOver();
        SoundManager::playGameOverSnd();
    }
    // Nothing here waits for this save or reacts to its result.
    User::save([](const SaveResult&) {}, true);
}

void MenuGameOver::showGameOver() {
    title_->setVisible(true);
    // Either balance is enough by itself: at 100 gems or 10 social points, a player with 40 gems
    // and 12 points still gets the offer.
    const bool canPay = User::gems >= LIFE_GEMS_PRICE || User::socialPoints >= LIFE_SP_PRICE;
    priceTxt_->setVisible(canPay);
    btnContinue_->setVisible(canPay);
    // Without the offer the select button moves up to y 120, into the space of the hidden price
    // text. With it, and a continue button 60 high, it stands at 330 + 60 + 20 = 410.
    btnSelect_->setY(canPay ? continueY_ + btnContinue_->height() + BUTTON_GAP : PRICE_Y);
}

void MenuGameOver::onContinueTap() {
    if (paying_) return;  // one continue at a time, whatever covers the screen
    // Gems go first even when the social points would do. The balances are read again here, as
    // they may have changed since showGameOver decided what to offer.
    if (User::gems >= LIFE_GEMS_PRICE) payWithGems();
    else if (User::socialPoints >= LIFE_SP_PRICE) payWithSocialPoints();
    else {
        const Popup::Ticket t = Popup::getInstance().show(NO_MONEY, true);
        eng::Timers::main().setTimeout(NO_MONEY_MS, [t] {
            // The popup is looked up again when the timer fires, and may be gone by then.
            if (Popup* p = Popup::existing()) p->hide(t);
        });
    }
}

void MenuGameOver::payWithGems() {
    paying_ = true;
    User::gems -= LIFE_GEMS_PRICE;
    // The save ends exactly once, refused or failed included; the gems are
    // stored locally by then, so play resumes in every case.
    const eng::Weak<eng::DisplayObject> self = weakRef();
    User::save([self](const SaveResult& r) {
        if (!r.ok()) logger::info("continue after a save that did not reach the portal");
        if (auto menu = std::static_pointer_cast<MenuGameOver>(self.lock()); menu && !menu->isDisposed()) {
            // Cleared before play resumes, so that the button works again if this menu is shown
            // for a later game over.
            menu->paying_ = false;
            menu->resume();
        }
    });
}

void MenuGameOver::payWithSocialPoints() {
    paying_ = true;
    const Popup::Ticket purchasing = Popup::getInstance().show("Purchasing...", true);
    // Taken off first; the profile puts them back when the portal refuses or cannot be reached.
    User::socialPoints -= LIFE_SP_PRICE;
    const eng::Weak<eng::DisplayObject> self = weakRef();
    User::purchase("sp", LIFE_SP_PRICE, [self, purchasing](const std::optional<std::string>& error) {
        // The waiting message comes down whether or not the menu still exists, and before an error
        // message goes up.
        if (Popup* p = Popup::existing()) p->hide(purchasing);
        auto menu = std::static_pointer_cast<MenuGameOver>(self.lock());
        // Released ahead of the error check, so a refused purchase leaves the button usable for
        // another try.
        if (menu) menu->paying_ = false;
        if (error) {
            Popup::getInstance().show(*error, false);
            return;
        }
        if (menu && !menu->isDisposed()) menu->resume();
    });
}

void MenuGameOver::resume() {
    // The life is added before the events go out, so their listeners already find it in the count.
    Config::lives += 1;
    events::raiseGame(this, gameevt::GameOverContinue);
    events::raiseButton(this, btn::GmOverContinue);
}

void MenuGameOver::dispose() {
    // The listener captures this menu, so it is dropped before the base tears the menu down.
    continueSub_.reset();
    MenuBase::dispose();
}
