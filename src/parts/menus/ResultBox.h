#pragma once
// Menu 3, on a won level: scores it (score and best score, zero to three
// stars against the level's reference total, gems for stars newly won),
// advances the current level and saves the progression with the result.
// Next raises "btnLvlCompNext" (or "EndAllLevels" after the last level),
// retry "btnLvlRetry"; SHARING (three stars, registered members only) and
// the balance bar's plus button open their popups over the box.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "display/Currency.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"
#include "engine/ui/Button.h"
#include "parts/menus/MenuBase.h"
#include "parts/menus/MenuBtnBase.h"
#include "parts/menus/MenuLinks.h"
#include "vo/ResultVO.h"

// What the box asks of the profile pictures and the prize-entry popup. The
// game's own comes from PrizeLinks::resultBox(); tests pass a stand-in.
class ResultBoxLinks {
public:
    virtual ~ResultBoxLinks() = default;
    // The referrer's round portrait if it is loaded, else null.
    virtual eng::Ref<eng::DisplayObject> roundAvatar(double shownAt) = 0;
    // Starts loading it and calls onLoaded once it has arrived; the returned
    // function stops waiting (the box going away).
    virtual std::function<void()> loadRoundAvatar(std::function<void()> onLoaded) = 0;
    // The prize-entry popup (normal mode) as a child of host; onLeave once
    // the player leaves it, after it is destroyed.
    virtual std::unique_ptr<menulinks::PopupHandle> openPrizeEntry(eng::Container& host,
                                                                   std::function<void()> onLeave) = 0;
};

class ResultBox : public MenuBase {
public:
    // Builds the box for the current level of User and plays the level-complete sound.
    explicit ResultBox(ResultBoxLinks& links);
    ~ResultBox() override;

    // Scores the level, pays the gems, advances the level and saves (once per box).
    void showMenu() override;
    void destroy() override;
    void dispose() override;

    // The scoring rules.
    // Levels 1 to 16 have a fixed table; later ones keep the level's computed total.
    static double referenceTotal(std::uint32_t level);
    // 3 from a ratio of 1, 2 from 0.67, 1 from 0.31; a total of 0 gives 0.
    static std::uint32_t starsFor(double score, double total);
    static std::uint32_t gemsFor(std::uint32_t stars, std::uint32_t previousStars);
    // "LEVEL 05"; "001,234"; the description under the stars.
    static std::string levelText(std::uint32_t level);
    static std::string scoreText(double score);
    static std::string descriptionText(std::uint32_t gemsWon, const std::string& referrersName);

    // What the box showed (tests, the driver).
    std::uint32_t level() const { return level_; }
    std::uint32_t stars() const { return stars_; }
    std::uint32_t gemsWon() const { return gemsWon_; }
    const ResultVO& result() const { return result_; }
    bool starWon(int k) const { return k >= 1 && k <= 3 && stars_ >= static_cast<std::uint32_t>(k); }
    const std::string& levelLabel() const { return levelTxt_->text(); }
    const std::string& scoreLabel() const { return scoreTxt_->text(); }
    const std::string& bestLabel() const { return bestTxt_->text(); }
    const std::string& description() const { return descTxt_->text(); }
    bool sharingShown() const { return sharing_->visible(); }
    const eng::Ref<eng::Button>& nextButton() const { return next_; }
    const eng::Ref<eng::Button>& retryButton() const { return retry_; }
    const eng::Ref<Currency>& currency() const { return currency_; }
    const eng::Ref<eng::Container>& pictureHolder() const { return picHolder_; }

private:
    void buildLayer(double boxX, double boxY, double boxW, double boxH);
    void buildButtons(double boxY, double boxH);
    eng::Ref<eng::TextField> text(double y, double w, double h, double size);
    void showPicture();
    void askPicture();
    void stopWaitingForPicture();
    void showStars();
    // With a portrait, it takes the left gems' corner and the description
    // stands beside it, so every line stays whole.
    void placeDescription();
    void onNext();
    void onRetry();
    void onSaved(bool newPrizeEntry);

    std::uint32_t level_ = 1, stars_ = 0, gemsWon_ = 0;
    bool scored_ = false;
    ResultBoxLinks& links_;
    ResultVO result_;
    eng::Ref<eng::Container> layer_, picHolder_;
    std::array<eng::Ref<eng::Image>, 3> stars3_{};
    eng::Ref<eng::TextField> levelTxt_, scoreTxt_, bestTxt_, descTxt_;
    eng::Ref<eng::Image> gemsL_, gemsR_;
    eng::Ref<Currency> currency_;
    eng::Ref<eng::Button> next_, retry_;
    eng::Ref<MenuBtnBase> sharing_;
    eng::Subscription nextSub_, retrySub_, sharingSub_, gemShopSub_;
    std::function<void()> stopPictureWait_;
    std::unique_ptr<menulinks::PopupHandle> sharingPopup_, prizeEntry_;
};
