/*
 * Shows the result of a won level and settles it once. The constructor builds the whole box and
 * looks for a portrait; showMenu then works out stars and gems, writes them to Config and User and
 * starts a save, whose answer may open the prize-entry popup. The portrait can come before or
 * after the scoring, so both paths call placeDescription. Texts, stars and gem pictures sit in
 * layer_, which is unflattened before a later change and flattened again after it.
 */
#include "parts/menus/ResultBox.h"

#include <algorithm>
#include <cmath>

#include "Config.h"
#include "Constantes.h"
#include "User.h"
#include "events/ButtonNames.h"
#include "events/Dispatch.h"
#include "helpers/LevelsHolder.h"
#include "helpers/SoundManager.h"
#include "parts/menus/MenuShop.h"
#include "server/ChallengeServer.h"
#include "utils/ColorUtils.h"
#include "utils/NumberUtils.h"
#include "utils/Utils.h"

namespace {

constexpr double BOX_W = 680, BOX_H = 900;
constexpr double STAR_PITCH = 170, STAR_Y = 170, STAR_RAISE = 30;
constexpr double PICTURE_SCALE = 0.6, DEFAULT_PICTURE_SCALE = 0.7;
constexpr std::uint32_t GEMS_PER_STAR = 10;
constexpr double DESC_GAP = 12, DESC_MARGIN = 36;

eng::Ref<eng::Image> picture(eng::Container& into, const std::string& name, double x, double y) {
    auto img = eng::make<eng::Image>(menulinks::texture(name));
    img->setPosition(x, y);
    img->setTouchable(false);
    into.addChild(img);
    return img;
}

// Clearing the filter matters as much as setting it, since showStars passes over all three stars
// and not just the lost ones.
void showGrey(eng::Image& star, bool grey) {
    if (grey) ColorUtils::applyGrey(star);
    else star.setFilter(nullptr);
}

// The portrait's size in the box (the default picture is shown a little larger).
double pictureScale() { return User::defaultAvatar ? DEFAULT_PICTURE_SCALE : PICTURE_SCALE; }

// Digits grouped by threes from the right: 001234 -> 001,234.
std::string grouped(const std::string& digits) {
    std::string out;
    const std::size_t n = digits.size();
    // A comma goes in wherever a multiple of three digits is left: 1234567 gets one before the 2
    // and one before the 5. The test on i keeps six digits from starting with a comma.
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// The level is finished: the challenger sees the final score.
void sendChallengeScore() { ChallengeServer::getInstance().updateVariable(Config::lvlScore, true); }
void leaveChallengeRoom() { ChallengeServer::getInstance().leaveRoom(); }

}  // namespace

// The value in Config is the fallback for a level without a fixed maximum, so it must still belong
// to this level when this is called.
double ResultBox::referenceTotal(std::uint32_t level) {
    return Config::maxScoreOfLevel(level).value_or(Config::lvlScoreTotal);
}

std::uint32_t ResultBox::starsFor(double score, double total) {
    // A level that placed no points item has nothing to measure against.
    if (!(total > 0) || !std::isfinite(score)) return 0;
    // The limits are inclusive: 670 of 1000 earns two stars, 669 earns one, 309 none. A score
    // above the total still gives three.
    const double r = score / total;
    if (r >= 1) return 3;
    if (r >= 0.67) return 2;
    if (r >= 0.31) return 1;
    return 0;
}

std::uint32_t ResultBox::gemsFor(std::uint32_t stars, std::uint32_t previousStars) {
    // An improvement pays for the full star count, not the difference: going from one star to
    // three gives 30 gems. Equalling or missing the earlier count gives none.
    return stars > previousStars ? GEMS_PER_STAR * stars : 0;
}

std::string ResultBox::levelText(std::uint32_t level) { return "LEVEL " + NumberUtils::numberFormat(level, 2); }

std::string ResultBox::scoreText(double score) {
    // Fractions are dropped, not rounded: 1234.9 shows as 001,234. Negative and non-finite scores
    // show as zero.
    const double whole = std::isfinite(score) && score > 0 ? std::floor(score) : 0;
    return grouped(NumberUtils::numberFormat(whole, 6));
}

std::string ResultBox::descriptionText(std::uint32_t gemsWon, const std::string& referrersName) {
    if (gemsWon == 0) return "YOU ALREADY\nWON GEMS ON\nTHIS LEVEL.";
    std::string text = "YOU WON\n" + std::to_string(gemsWon) + " GEMS!";
    if (!referrersName.empty()) text += "\nFrom your friend\n" + referrersName;
    return text;
}

// The level is copied here because showMenu moves User::currentLevel on; everything the box does
// later must use level_. The lower bound of 1 keeps the zero-based index in showMenu from wrapping
// below zero.
ResultBox::ResultBox(ResultBoxLinks& links) : level_(std::max<std::uint32_t>(1, User::currentLevel)), links_(links) {
    const double w = Utils::screenW(), h = Utils::screenH();
    const double boxX = (w - BOX_W) / 2, boxY = (h - BOX_H) / 2;
    buildLayer(boxX, boxY, BOX_W, BOX_H);

    picHolder_ = eng::make<eng::Container>();
    picHolder_->setPosition(boxX + 40, boxY + 520);
    picHolder_->setTouchable(false);
    addChild(picHolder_);

    currency_ = eng::make<Currency>(true);
    addChild(currency_);
    currency_->position();
    gemShopSub_ = currency_->on(Currency::GEMS_SHOP, [this] { MenuShop::openGemShop(*this, currency_); });

    buildButtons(boxY, BOX_H);
    // Comes after buildLayer, because a portrait that is already loaded leads straight to
    // placeDescription, which uses the description and both gem pictures.
    showPicture();
    SoundManager::playLevelCompleteSnd();
}

ResultBox::~ResultBox() { stopWaitingForPicture(); }

void ResultBox::buildLayer(double boxX, double boxY, double boxW, double boxH) {
    const double w = Utils::screenW(), h = Utils::screenH();
    layer_ = eng::make<eng::Container>();
    layer_->setTouchable(false);
    addChild(layer_);
    auto top = picture(*layer_, "menuSt/shopOverTop", 0, 0);
    top->setX((w - top->width()) / 2);
    auto btm = picture(*layer_, "menuSt/shopOverBtm", 0, 0);
    btm->setPosition((w - btm->width()) / 2, h - btm->height());
    picture(*layer_, "NMX_Background_Box", boxX, boxY);
    auto header = picture(*layer_, "result/levelComplete_header@4x", 0, boxY + 30);
    header->setX((w - header->width()) / 2);
    for (int k = 0; k < 3; ++k) {
        auto star = picture(*layer_, "result/levelComplete_star@4x", 0, 0);
        // The stars are centred on the screen's middle: at a width of 768 their centres are 214,
        // 384 and 554, with the middle one raised by 30.
        const double cx = w / 2 + (k - 1) * STAR_PITCH;
        star->setPosition(cx - star->width() / 2, boxY + STAR_Y - (k == 1 ? STAR_RAISE : 0));
        stars3_[k] = star;
    }
    gemsL_ = picture(*layer_, "result/levelComplete_gems@4x", boxX + 24, 0);
    // The y needs the picture's height, so it is set after loading; the right picture then copies
    // it. That shared top is also the lower limit of the description in placeDescription.
    gemsL_->setY(boxY + boxH - gemsL_->height() - 150);
    gemsR_ = picture(*layer_, "result/levelComplete_gems@4x", 0, gemsL_->y());
    gemsR_->setX(boxX + boxW - gemsR_->width() - 24);

    levelTxt_ = text(boxY + 320, 500, 60, 48);
    scoreTxt_ = text(boxY + 385, 560, 80, 72);
    bestTxt_ = text(boxY + 470, 560, 44, 32);
    descTxt_ = text(boxY + 525, 380, 200, 36);
    descTxt_->setAutoScale(true);  // a referrer's long name still fits
    layer_->flatten();
}

eng::Ref<eng::TextField> ResultBox::text(double y, double w, double h, double size) {
    auto t = eng::make<eng::TextField>(w, h, "", Constantes::MAINFRAME_FONT, size, 0xFFFFFF);
    t->setPosition((Utils::screenW() - w) / 2, y);
    t->setTouchable(false);
    layer_->addChild(t);
    return t;
}

void ResultBox::buildButtons(double boxY, double boxH) {
    const double w = Utils::screenW(), h = Utils::screenH();
    retry_ = eng::make<eng::Button>(menulinks::texture("result/levelComplete_button_retry@4x"));
    retry_->setName(btn::LvlRetry);
    // Retry ends 20 left of the centre and next starts 20 right of it, which leaves a gap of 40
    // whatever the texture widths.
    retry_->setPosition(w / 2 - retry_->width() - 20, boxY + boxH - retry_->height() - 36);
    retrySub_ = retry_->on("triggered", [this] { onRetry(); });
    addChild(retry_);

    next_ = eng::make<eng::Button>(menulinks::texture("result/levelComplete_button_next@4x"));
    next_->setName(LevelsHolder::isLastLevel(level_) ? btn::EndAllLevels : btn::LvlCompNext);
    next_->setPosition(w / 2 + 20, retry_->y());
    nextSub_ = next_->on("triggered", [this] { onNext(); });
    addChild(next_);

    // Its empty name still reaches the controller, which only logs it.
    sharing_ = eng::make<MenuBtnBase>("SHARING", "");
    sharing_->setPosition((w - sharing_->width()) / 2, h - sharing_->height() - 40);
    // Hidden until showMenu knows the stars.
    sharing_->setVisible(false);
    sharingSub_ = sharing_->on("triggered", [this] {
        // The handle is kept in a member so that dispose can close the popup; leaving the popup
        // clears it.
        sharingPopup_ = menulinks::openSharingPopup(*this, "3stars", [this] { sharingPopup_.reset(); });
    });
    addChild(sharing_);
}

void ResultBox::showPicture() {
    if (auto portrait = links_.roundAvatar(pictureScale())) {
        picHolder_->addChild(portrait);
        placeDescription();
        return;
    }
    askPicture();
}

void ResultBox::askPicture() {
    // The callback captures the bare box, so the wait must be stopped before the box goes.
    // destroy, dispose and the destructor each see to that.
    stopPictureWait_ = links_.loadRoundAvatar([this] {
        stopPictureWait_ = nullptr;
        if (auto portrait = links_.roundAvatar(pictureScale())) {
            picHolder_->addChild(portrait);
            placeDescription();
        }
    });
}

void ResultBox::stopWaitingForPicture() {
    // The function is moved out before it is called, and the member is then set to null because a
    // moved-from std::function has no specified content. Repeated calls therefore do nothing.
    if (auto stop = std::move(stopPictureWait_)) stop();
    stopPictureWait_ = nullptr;
}

void ResultBox::showMenu() {
    if (scored_) return;  // the result is counted and saved once per box
    scored_ = true;
    const std::uint32_t L = level_;
    // Config's score and star lists count from 0, levels from 1.
    const std::size_t i = L - 1;
    picHolder_->setScale(pictureScale());
    layer_->unflatten();
    levelTxt_->setText(levelText(L));
    // The best score is raised before the label reads it, so a new record shows at once.
    if (Config::lvlScores.get(i) < Config::lvlScore) Config::lvlScores.set(i, Config::lvlScore);
    scoreTxt_->setText(scoreText(Config::lvlScore));
    bestTxt_->setText("BEST SCORE : " + scoreText(Config::lvlScores.get(i)));
    if (Config::MULTIPLAYER && User::isFullRegistered()) sendChallengeScore();

    Config::lvlScoreTotal = referenceTotal(L);
    stars_ = starsFor(Config::lvlScore, Config::lvlScoreTotal);
    // Read before the new count is stored below, or no star would ever look newly won. The clamp
    // is needed because converting a negative double to an unsigned type is undefined.
    const auto previous = static_cast<std::uint32_t>(std::max(0.0, Config::lvlStars.get(i)));
    // Depends on stars_ being set already, since starWon compares against it.
    showStars();
    if (previous < stars_) Config::lvlStars.set(i, stars_);
    // The comparison guards an unsigned subtraction: one star now against three earlier must give
    // 0, not a huge number.
    result_ = ResultVO{stars_ > previous ? stars_ - previous : 0, 1};
    gemsWon_ = gemsFor(stars_, previous);
    sharing_->setVisible(stars_ == 3 && User::isFullRegistered());
    User::gems += gemsWon_;
    currency_->update();
    descTxt_->setText(descriptionText(gemsWon_, User::referrersName));
    // Flattened before placeDescription, which may return early when there is no portrait and
    // would otherwise leave the layer open.
    layer_->flatten();
    placeDescription();

    // After the last level the current level stays where it is.
    if (!LevelsHolder::isLastLevel(L)) User::currentLevel = L + 1;
    // The answer can arrive after the box has gone, so the callback holds it weakly and also
    // checks that it is not disposed.
    const eng::Weak<eng::DisplayObject> self = weakRef();
    User::save(
        [self](const SaveResult& r) {
            auto box = std::static_pointer_cast<ResultBox>(self.lock());
            if (box && !box->isDisposed()) box->onSaved(r.ok() && r.newPrizeEntry);
        },
        true, result_);
}

void ResultBox::placeDescription() {
    if (picHolder_->numChildren() == 0) return;
    // Bounds are taken in the box's own coordinates, so the holder's position and scale are
    // already included.
    const eng::Rect pic = picHolder_->getBounds(this);
    if (pic.width <= 0) return;
    const double boxRight = (Utils::screenW() + BOX_W) / 2 - DESC_MARGIN;
    // On a 768 wide screen the right limit is 688. A portrait from 84 with a width of 150 puts the
    // text at 246 and leaves it 442 wide.
    const double x = pic.x + pic.width + DESC_GAP, y = descTxt_->y();
    layer_->unflatten();
    gemsL_->setVisible(false);
    descTxt_->setX(x);
    // The lower bound of 1 keeps the text box from getting a zero or negative size when the
    // portrait is wide.
    descTxt_->setBoxSize(std::max(1.0, boxRight - x), std::max(1.0, gemsR_->y() - DESC_GAP - y));
    layer_->flatten();
}

void ResultBox::showStars() {
    for (int k = 1; k <= 3; ++k) showGrey(*stars3_[k - 1], !starWon(k));
}

void ResultBox::onSaved(bool newPrizeEntry) {
    if (!newPrizeEntry) return;
    prizeEntry_ = links_.openPrizeEntry(*this, [this] { prizeEntry_.reset(); });
}

void ResultBox::onNext() {
    // The room is left before the event is raised, as the event's handler may take the box away.
    if (Config::MULTIPLAYER && User::isFullRegistered()) leaveChallengeRoom();
    SoundManager::playClickSnd();
    events::raiseButton(this, LevelsHolder::isLastLevel(level_) ? btn::EndAllLevels : btn::LvlCompNext);
}

void ResultBox::onRetry() {
    // Undoes the advance made in showMenu, so the same level is played again.
    User::currentLevel = level_;
    SoundManager::playClickSnd();
    events::raiseButton(this, btn::LvlRetry);
}

void ResultBox::destroy() {
    stopWaitingForPicture();
    gemShopSub_.reset();
    if (currency_) currency_->destroy();
}

void ResultBox::dispose() {
    stopWaitingForPicture();
    // The popups go with their host.
    if (auto p = std::move(sharingPopup_)) p->close();
    if (auto p = std::move(prizeEntry_)) p->close();
    MenuBase::dispose();
}
