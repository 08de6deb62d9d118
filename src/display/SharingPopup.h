#pragma once
// The modal share dialog: a picture of the screen as it was when the dialog
// opened, a title with the player's first name, the referrer's picture, a
// comment field and a grid of share buttons (Twitter, Facebook, Email; SMS
// once the portal allows the member's referral scheme; e-mail and SMS with
// a deep-link short link once one is made). Only "Done" closes it: it
// raises CLOSE on the dialog, and the opener then calls destroy().
//
// Every late answer (the portal's check, the short link, a share result)
// holds the dialog's life token, so one arriving after the dialog is
// destroyed does nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/Popup.h"
#include "display/ShareButton.h"
#include "display/SharingTexts.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Container.h"
#include "engine/events/Subscription.h"
#include "engine/text/TextArea.h"
#include "parts/menus/MenuBtnBase.h"

class SharingPopup : public eng::Container {
public:
    static constexpr const char* CLOSE = "onCloseSharingPop";
    // The referrer's picture: the profile-picture loader's shared container
    // (kept by the loader, borrowed here, filled in place when the picture
    // arrives), or null.
    using ReferrerPicture = std::function<eng::Ref<eng::DisplayObject>()>;

    SharingPopup(const std::string& screenKey, ReferrerPicture referrerPicture,
                 std::vector<std::string> parameters = {});
    ~SharingPopup() override;

    // Gives the borrowed picture back, disposes the rest and leaves the parent.
    void destroy();

    // What the dialog shows and shares.
    const eng::Bitmap& snapshot() const { return snapshot_; }
    const std::string& title() const { return title_; }
    eng::TextArea& commentField() { return *comment_; }
    std::optional<std::string> comment() const { return SharingTexts::commentOf(comment_->text()); }
    std::vector<std::string> buttonLabels() const;
    // The grid button with that label, or null.
    eng::Ref<ShareButton> button(const std::string& label) const;
    const eng::Ref<MenuBtnBase>& doneButton() const { return done_; }

    std::string tweetText() const;
    std::string postText() const;
    std::string postTextWithLink() const;

private:
    void buildLayer(double boxX, double boxY, double boxW);
    void showReferrerPicture(double x, double y);
    void buildComment(double x, double y, double w, double h);
    void addButton(const std::string& label, const std::string& icon, std::function<void()> action);
    void checkReferral();
    void onReferralChecked(bool allowed);
    void onShortLink(const std::optional<std::string>& error);
    void hideMessage();

    void shareOnTwitter();
    void shareOnFacebook();
    void shareByEmail(const std::string& body);
    void shareBySms(const std::string& message);
    void onDone();

    SharingTexts texts_;
    ReferrerPicture referrerPicture_;
    std::vector<std::string> parameters_;
    eng::Bitmap snapshot_;
    std::string title_;
    double gridX_ = 0, gridY_ = 0, cellW_ = 0, colW_ = 0;
    int column_ = 0, row_ = 0;
    eng::Ref<eng::Container> layer_, grid_, pictureHolder_;
    eng::Ref<eng::DisplayObject> picture_;  // borrowed from the picture loader
    eng::Ref<eng::TextArea> comment_;
    eng::Ref<MenuBtnBase> done_;
    std::vector<eng::Ref<ShareButton>> buttons_;
    std::vector<eng::Subscription> buttonSubs_;
    eng::Subscription focusInSub_, focusOutSub_, doneSub_;
    Popup::Ticket message_ = 0;
    bool destroyed_ = false;
};
