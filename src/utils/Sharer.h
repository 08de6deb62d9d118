#pragma once
// The game's wrapper over the phone's own sharing: a social-network post
// with a picture, a tweet sheet with a picture, an e-mail composer with an
// image attached, an SMS composer. Where the phone has none of it, every
// operation logs why and does nothing (returning false where it answers).
//
// One pending callback serves the tweet sheet and the e-mail composer: the
// latest request owns it, and a result only reaches the request of its own
// kind, so a late mail result never answers a tweet.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/display/Bitmap.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/services/ShareService.h"

class Sharer {
    struct Token {
    private:
        Token() = default;
        friend class Sharer;
    };

public:
    // What a tweet sheet's callback receives.
    static constexpr const char* CANCEL = "cancel";
    static constexpr const char* FAIL = "fail";
    static constexpr const char* SUCCESS = "success";
    // The application id that stands for "none given".
    static constexpr const char* NO_FACEBOOK_ID = "YOUR_FACEBOOK_APP_ID";

    using ResultCallback = std::function<void(const std::string& result)>;
    using MailCallback = std::function<void()>;

    explicit Sharer(Token);
    static Sharer& getInstance();

    // Prepares the phone's service (once at launch; a later call binds again
    // to the current service). Does nothing where there is none.
    void init(const std::string& facebookID = NO_FACEBOOK_ID);
    bool initialised() const { return initialised_; }

    // True when a native route opened (the system composer, else the share dialog).
    bool postOnFacebook(const std::string& title, const std::string& message, const eng::Bitmap* image = nullptr,
                        const std::string& link = "", const std::string& pictureUrl = "", ResultCallback callback = {});
    // True when the tweet sheet opened; callback then gets CANCEL, FAIL or SUCCESS.
    bool postTwitterPic(const std::string& message, const eng::Bitmap& image, ResultCallback callback);
    // recipients: addresses separated by "," or ";" (may be empty). callback runs once the mail is sent.
    void sendImageEmail(const std::string& subject, const std::string& recipients, const std::string& body,
                        const eng::Bitmap& image, const std::string& fileName, MailCallback callback);
    // On Android the picture stays behind: the message goes alone.
    void sendSms(const std::string& message, const std::string& link, const eng::Bitmap* image = nullptr);

private:
    enum class Waiting { Nothing, Tweet, Mail };

    // The service when it exists and init has run, else null (with a log line).
    eng::IShareService* ready(const char* operation);
    void bind(eng::Ref<eng::IShareService> service);
    void onTweetResult(const eng::Event& e);
    void onMailResult(const eng::Event& e);

    bool initialised_ = false;
    std::string facebookID_ = NO_FACEBOOK_ID;
    eng::Ref<eng::IShareService> service_;
    Waiting waiting_ = Waiting::Nothing;
    ResultCallback pending_;
    eng::Subscription tweetSub_, mailSub_;
};
