/*
 * Defines what the game can ask of the system's sharing sheets, with a desktop version that offers
 * none and a double that records requests. Callers query availability, open a sheet and, for
 * tweets and mail, wait for the result notice raised through Service::notify. The social composer,
 * share dialog and SMS sheets have no result notice, so a caller must not wait for one.
 */
#pragma once
// The system's sharing sheets. Results arrive as notices:
//   openTweetSheet -> "tweetResult" {result: "cancelled" | "failed" | "finished"}
//   openMail       -> "mailResult"  {result: "cancelled" | "failed" | "saved" | "sent"}
// Pictures are copied by the service when they are passed.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Bitmap.h"
#include "engine/services/Service.h"

namespace eng {

// Pictures are passed as plain pointers, and null means no picture. Opening returns nothing, so a
// failure can only show up in a notice.
class IShareService : public Service {
public:
    virtual bool isSupported() const = 0;
    // Availability is asked per sheet, since a platform may offer some sheets and not others.
    virtual bool socialComposerAvailable() const = 0;
    virtual bool shareDialogAvailable() const = 0;
    virtual bool tweetSheetAvailable() const = 0;
    virtual bool mailAvailable() const = 0;
    virtual bool smsAvailable() const = 0;

    virtual void setup(const std::string& socialAppId) = 0;
    virtual void openSocialComposer(const std::string& message, const Bitmap* image, const std::string& link) = 0;
    virtual void openShareDialog(const std::string& title, const std::string& caption, const std::string& message,
                                 const std::string& link, const std::string& pictureUrl) = 0;
    virtual void openTweetSheet(const std::string& message, const Bitmap* image) = 0;
    virtual void openMail(const std::string& subject, const std::vector<std::string>& recipients,
                          const std::string& body, bool isHtml, const Bitmap* image, const std::string& fileName) = 0;
    virtual void openSms(const std::string& message, const Bitmap* image) = 0;
};

// Desktop: nothing is supported; a sheet asked for anyway fails.
class DesktopShareService : public IShareService {
public:
    // False for every sheet, so a caller that checks first never gets as far as opening one.
    bool isSupported() const override { return false; }
    bool socialComposerAvailable() const override { return false; }
    bool shareDialogAvailable() const override { return false; }
    bool tweetSheetAvailable() const override { return false; }
    bool mailAvailable() const override { return false; }
    bool smsAvailable() const override { return false; }
    void setup(const std::string&) override {}
    // No notice exists for this sheet, so the request simply has no effect.
    void openSocialComposer(const std::string&, const Bitmap*, const std::string&) override {}
    void openShareDialog(const std::string&, const std::string&, const std::string&, const std::string&,
                         const std::string&) override {}
    // The failure is still announced, so a caller that skipped the availability check and waits
    // for a result is not left hanging.
    void openTweetSheet(const std::string&, const Bitmap*) override { notify("tweetResult", {{"result", "failed"}}); }
    void openMail(const std::string&, const std::vector<std::string>&, const std::string&, bool, const Bitmap*,
                  const std::string&) override {
        notify("mailResult", {{"result", "failed"}});
    }
    void openSms(const std::string&, const Bitmap*) override {}
};

// The double: every sheet available (switchable), calls recorded, the
// next results scripted (tweet "finished" and mail "sent" by default).
class FakeShareService : public IShareService {
public:
    // One recorded request. Fields a sheet does not have are left out of texts, so the meaning of
    // an index depends on the sheet.
    struct Call {
        std::string sheet;               // "social", "dialog", "tweet", "mail", "sms"
        // Mail is the exception to parameter order: subject, body, "html" or "text", file name,
        // then the recipients.
        std::vector<std::string> texts;  // the text arguments in order
        // Empty when the caller passed null, and for the share dialog, which takes a picture URL
        // among its texts instead.
        std::optional<Bitmap> image;     // a copy: the caller may reuse its bitmap
    };

    // One switch answers all six queries; a single sheet cannot be turned off alone.
    bool isSupported() const override { return available_; }
    bool socialComposerAvailable() const override { return available_; }
    bool shareDialogAvailable() const override { return available_; }
    bool tweetSheetAvailable() const override { return available_; }
    bool mailAvailable() const override { return available_; }
    bool smsAvailable() const override { return available_; }

    // Keeps only the latest id; nothing else in the double depends on setup having been called.
    void setup(const std::string& socialAppId) override { appId = socialAppId; }
    void openSocialComposer(const std::string& message, const Bitmap* image, const std::string& link) override;
    void openShareDialog(const std::string& title, const std::string& caption, const std::string& message,
                         const std::string& link, const std::string& pictureUrl) override;
    void openTweetSheet(const std::string& message, const Bitmap* image) override;
    void openMail(const std::string& subject, const std::vector<std::string>& recipients, const std::string& body,
                  bool isHtml, const Bitmap* image, const std::string& fileName) override;
    void openSms(const std::string& message, const Bitmap* image) override;

    // Changes the answers to the queries only. The open methods do not look at it, so a request
    // made while unavailable is still recorded and answered.
    void setAvailable(bool on) { available_ = on; }
    // Applies to the next tweet sheet only. The text is passed on unchecked, so it should be one
    // of the results listed at the top.
    void setNextTweetResult(std::string result) { tweetResult_ = std::move(result); }
    void setNextMailResult(std::string result) { mailResult_ = std::move(result); }

    std::string appId;
    // Grows in call order and is not emptied by the double; a test that reuses it clears it
    // itself.
    std::vector<Call> calls;

private:
    bool available_ = true;
    std::string tweetResult_ = "finished";
    std::string mailResult_ = "sent";
};

}  // namespace eng
