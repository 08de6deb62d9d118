/*
 * Records what the game asked to share, so that a test can inspect it, and answers with scripted
 * results. Each open method appends a Call; the tweet and mail sheets then raise their notice and
 * put the scripted result back to its default, so a script covers one sheet only.
 */
#include "engine/services/ShareService.h"

namespace eng {

namespace {
std::optional<Bitmap> copyOf(const Bitmap* image) {
    if (!image) return std::nullopt;
    return *image;
}
}  // namespace

void FakeShareService::openSocialComposer(const std::string& message, const Bitmap* image, const std::string& link) {
    calls.push_back({"social", {message, link}, copyOf(image)});
}

void FakeShareService::openShareDialog(const std::string& title, const std::string& caption, const std::string& message,
                                       const std::string& link, const std::string& pictureUrl) {
    calls.push_back({"dialog", {title, caption, message, link, pictureUrl}, std::nullopt});
}

void FakeShareService::openTweetSheet(const std::string& message, const Bitmap* image) {
    // Recorded before the notice, so a handler that runs synchronously already finds this call in
    // the list.
    calls.push_back({"tweet", {message}, copyOf(image)});
    notify("tweetResult", {{"result", tweetResult_}});
    tweetResult_ = "finished";
}

void FakeShareService::openMail(const std::string& subject, const std::vector<std::string>& recipients,
                                const std::string& body, bool isHtml, const Bitmap* image,
                                const std::string& fileName) {
    // The recipients go last because their number varies: the four fixed texts keep indexes 0 to
    // 3, and two recipients land at 4 and 5.
    std::vector<std::string> texts{subject, body, isHtml ? "html" : "text", fileName};
    texts.insert(texts.end(), recipients.begin(), recipients.end());
    calls.push_back({"mail", texts, copyOf(image)});
    notify("mailResult", {{"result", mailResult_}});
    mailResult_ = "sent";
}

void FakeShareService::openSms(const std::string& message, const Bitmap* image) {
    calls.push_back({"sms", {message}, copyOf(image)});
}

}  // namespace eng
