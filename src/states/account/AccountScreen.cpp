/*
 * Gives the account screens their two layers, the builders that fill them and the wrappers for
 * late callbacks. Builders put pictures and texts in the lower layer, and inputs and buttons in
 * the upper one, where the maps make them findable by name. Requests go through portalReply(),
 * which sorts out dead screens, failures and refusals before the screen's own handler runs;
 * whileAlive() does the same life check for plain callbacks. The message box is the shared Popup,
 * not a child of the screen.
 */
#include "states/account/AccountScreen.h"

#include "Constantes.h"
#include "am/Assets.h"
#include "display/Popup.h"
#include "engine/app/App.h"
#include "logger/Log.h"
#include "states/Home.h"
#include "utils/Inputs.h"
#include "utils/Utils.h"

namespace {

eng::Ref<eng::Texture> textureOf(const std::string& name) {
    auto t = Assets::getTexture(name);
    // Drawn empty rather than not at all: the screen stays usable.
    if (!t) logger::error("account screen: texture missing: " + name);
    return t;
}

}  // namespace

AccountScreen::AccountScreen() {
    pictures_ = eng::make<eng::Container>();
    pictures_->setTouchable(false);
    controls_ = eng::make<eng::Container>();
    // Pictures first, so that the controls are drawn over them.
    addChild(pictures_);
    addChild(controls_);
}

AccountScreen::~AccountScreen() = default;

// Dropping the subscriptions ends the tap handlers, which may capture the screen; the button and
// input maps stay filled.
void AccountScreen::destroy() { buttonSubs_.clear(); }

double AccountScreen::stageW() const { return Utils::screenW(); }
double AccountScreen::stageH() const { return Utils::screenH(); }

std::string AccountScreen::fieldText(const std::string& field) const {
    auto in = input(field);
    // An unknown field reads the same as an empty one, so a misspelt name shows up as missing
    // input, not as an error.
    return in ? in->text() : std::string();
}

eng::Ref<eng::TextInput> AccountScreen::input(const std::string& field) const {
    auto it = inputs_.find(field);
    return it == inputs_.end() ? nullptr : it->second;
}

eng::Ref<eng::Button> AccountScreen::button(const std::string& name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

void AccountScreen::enter(eng::Ref<eng::State> next) {
    // Without a current app nothing happens and the new state is simply released.
    if (eng::App* app = eng::App::current()) app->setState(std::move(next));
}

void AccountScreen::enterHome() { enter(eng::make<Home>()); }

eng::Ref<eng::Image> AccountScreen::picture(const std::string& texture, double x, double y) {
    auto img = eng::make<eng::Image>(textureOf(texture));
    img->setPosition(x, y);
    pictures_->addChild(img);
    return img;
}

eng::Ref<eng::Image> AccountScreen::centredPicture(const std::string& texture, double y) {
    auto img = picture(texture, 0, y);
    // The width comes from the texture, so the picture is made at x = 0 and moved afterwards.
    img->setX((stageW() - img->width()) / 2);
    return img;
}

eng::Ref<eng::TextField> AccountScreen::text(const std::string& content, double x, double y, double w, double h,
                                             double size, eng::HAlign align) {
    auto t = eng::make<eng::TextField>(w, h, content, LABEL_FONT, size, Colors::PINK);
    t->setHAlign(align);
    t->setAutoScale(true);
    t->setPosition(x, y);
    t->setTouchable(false);
    pictures_->addChild(t);
    return t;
}

eng::Ref<eng::TextInput> AccountScreen::labelledInput(const std::string& field, const std::string& label, double x,
                                                      double y, bool hidden) {
    auto l = text(label, x, y, Inputs::BOX_W, LABEL_H, LABEL_SIZE, eng::HAlign::Left);
    // The label is passed on so that the input can be placed by it, but the input itself goes to
    // the upper layer, since the label's layer takes no touch.
    auto in = Inputs::create(*l, "", *controls_);
    in->setDisplayAsPassword(hidden);
    in->setName(field);
    // Field names must be unique within a screen: a second input of the same name would replace
    // the first here, though both would stay visible.
    inputs_[field] = in;
    return in;
}

eng::Ref<eng::Button> AccountScreen::pictureButton(const std::string& texture, const std::string& name, double x,
                                                   double y, std::function<void()> onTap) {
    auto b = eng::make<eng::Button>(textureOf(texture));
    // Must come before addButton(), which uses the name as the map key.
    b->setName(name);
    b->setPosition(x, y);
    addButton(b, std::move(onTap));
    return b;
}

void AccountScreen::addButton(const eng::Ref<eng::Button>& b, std::function<void()> onTap) {
    controls_->addChild(b);
    buttons_[b->name()] = b;
    buttonSubs_.push_back(b->on("triggered", std::move(onTap)));
}

void AccountScreen::flattenPictures() { pictures_->flatten(); }

// The second argument locks the box, so every path that follows a wait() has to end in another
// message or in hideMessage().
void AccountScreen::wait(const std::string& message) { Popup::getInstance().show(message, true); }
void AccountScreen::say(const std::string& message) { Popup::getInstance().show(message, false); }
void AccountScreen::hideMessage() { Popup::getInstance().hide(); }

Server::Done AccountScreen::portalReply(std::function<void(const ServerEvent&)> onReply,
                                        std::function<std::string(const std::string&)> refusal) {
    // Held weakly, so a pending request does not keep the screen alive.
    std::weak_ptr<const void> life = lifeToken();
    return [life, onReply = std::move(onReply), refusal = std::move(refusal)](const ServerEvent& reply) {
        // Tested before anything else: even the failure message must not appear over whatever
        // screen came next.
        if (life.expired()) return;
        if (reply.isFailure()) {
            say(CONNECTION_FAILED);
            return;
        }
        if (reply.hasError()) {
            // An empty refusal function means the portal's text is shown unchanged.
            say(refusal ? refusal(reply.errorText()) : reply.errorText());
            return;
        }
        onReply(reply);
    };
}

std::function<void()> AccountScreen::whileAlive(std::function<void()> fn) const {
    std::weak_ptr<const void> life = lifeToken();
    return [life, fn = std::move(fn)] {
        // Tested when the callback runs, not when it is made, so the screen may go away at any
        // time in between.
        if (!life.expired()) fn();
    };
}

std::optional<std::string> AccountScreen::replySession(const ServerEvent& reply, const char* screen) {
    const eng::Value& sid = reply.field("sid");
    // The type is tested before the string is read. A missing, empty or numeric sid, such as 42,
    // counts as no session.
    if (sid.is_string() && !sid.get_ref<const std::string&>().empty()) return sid.get<std::string>();
    logger::error(std::string(screen) + " : the portal's reply holds no session id");
    return std::nullopt;
}
