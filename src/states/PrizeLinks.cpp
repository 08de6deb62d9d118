#include "states/PrizeLinks.h"

#include <memory>

#include "User.h"
#include "display/Avatar.h"
#include "display/PrizeEntry.h"
#include "engine/app/App.h"
#include "parts/menus/ResultBox.h"
#include "states/Prize.h"

namespace {

// Waits for the next "onAvatarLoaded" after asking for the round portrait;
// the returned function stops waiting.
std::function<void()> loadRoundAvatar(std::function<void()> onLoaded) {
    Avatar& avatar = Avatar::getInstance();
    auto sub = std::make_shared<eng::Subscription>();
    *sub = avatar.on(Avatar::LOADED, [sub, onLoaded = std::move(onLoaded)] {
        auto done = onLoaded;  // the subscription, and this handler with it, goes first
        sub->reset();
        if (done) done();
    });
    avatar.load(Avatar::ROUND_REFERER);
    return [weak = std::weak_ptr<eng::Subscription>(sub)] {
        if (auto s = weak.lock()) s->reset();
    };
}

class GameResultBoxLinks : public ResultBoxLinks {
public:
    eng::Ref<eng::DisplayObject> roundAvatar(double shownAt) override {
        return Avatar::getInstance().getRoundAvatar(shownAt);
    }
    std::function<void()> loadRoundAvatar(std::function<void()> onLoaded) override {
        return ::loadRoundAvatar(std::move(onLoaded));
    }
    std::unique_ptr<menulinks::PopupHandle> openPrizeEntry(eng::Container& host,
                                                           std::function<void()> onLeave) override {
        return PrizeEntry::open(host, false, std::move(onLeave));
    }
};

}  // namespace

ResultBoxLinks& PrizeLinks::resultBox() {
    static GameResultBoxLinks links;
    return links;
}

void PrizeLinks::install() {
    User::links.avatarReset = [] { Avatar::getInstance().reset(); };
    User::links.avatarInit = [](const eng::Value& profile) { Avatar::getInstance().init(profile); };
    User::links.openPrize = [](const PrizeVO& prize) {
        if (eng::App* app = eng::App::current()) app->setState(eng::make<Prize>(prize, false));
    };
}

// The dialog borrows the loader's own container, filled in place when the picture arrives.
eng::Ref<eng::DisplayObject> PrizeLinks::referrerPicture() {
    Avatar& avatar = Avatar::getInstance();
    avatar.load(Avatar::ROUND_REFERER);
    return avatar.ref();
}
