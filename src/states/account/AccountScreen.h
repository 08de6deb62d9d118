#pragma once
// What the three account screens (Login, Referrer, Register) share: a layer
// of pictures and texts that takes no touch and is flattened once built, a
// layer of inputs and buttons above it, the inputs by field name, the
// app-wide message box, and portal replies that reach a screen only while it
// lives.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/State.h"
#include "engine/display/Image.h"
#include "engine/events/Subscription.h"
#include "engine/text/TextField.h"
#include "engine/text/TextInput.h"
#include "engine/ui/Button.h"
#include "server/Server.h"

class AccountScreen : public eng::State {
public:
    // What a request that never reached the portal shows: the screens only
    // listen for replies, so without it their locked box would stay up.
    static constexpr const char* CONNECTION_FAILED = "Please, check your connection";
    static constexpr const char* LABEL_FONT = "MainFrame";
    static constexpr double LABEL_SIZE = 28, LABEL_H = 40;

    AccountScreen();
    ~AccountScreen() override;
    void destroy() override;

    // The typed text of a field ("" for a field this screen lacks).
    std::string fieldText(const std::string& field) const;
    eng::Ref<eng::TextInput> input(const std::string& field) const;
    // Every button, by its name.
    eng::Ref<eng::Button> button(const std::string& name) const;
    const eng::Ref<eng::Container>& pictures() const { return pictures_; }
    const eng::Ref<eng::Container>& controls() const { return controls_; }

    // Makes `next` the current state (the switch waits for the next safe point).
    static void enter(eng::Ref<eng::State> next);
    static void enterHome();

protected:
    // Builders: pictures and texts go to the lower layer, the rest above it.
    eng::Ref<eng::Image> picture(const std::string& texture, double x, double y);
    eng::Ref<eng::Image> centredPicture(const std::string& texture, double y);
    eng::Ref<eng::TextField> text(const std::string& content, double x, double y, double w, double h,
                                  double size = LABEL_SIZE, eng::HAlign align = eng::HAlign::Center);
    // A label at (x, y) with its input under it; `hidden` for passwords.
    eng::Ref<eng::TextInput> labelledInput(const std::string& field, const std::string& label, double x, double y,
                                           bool hidden = false);
    eng::Ref<eng::Button> pictureButton(const std::string& texture, const std::string& name, double x, double y,
                                        std::function<void()> onTap);
    // Keeps a button built elsewhere (a MenuBtnBase), on the upper layer.
    void addButton(const eng::Ref<eng::Button>& b, std::function<void()> onTap);
    // Draws the lower layer as one batch from now on.
    void flattenPictures();

    // The message box: a locked wait, an unlocked outcome, hiding.
    static void wait(const std::string& message);
    static void say(const std::string& message);
    static void hideMessage();

    // The completion for a portal request of this screen. A transport
    // failure shows CONNECTION_FAILED, a refusal its text (through
    // `refusal`, when given); `onReply` gets only accepted replies. Nothing
    // runs once the screen is gone.
    Server::Done portalReply(std::function<void(const ServerEvent&)> onReply,
                             std::function<std::string(const std::string&)> refusal = {});
    // A plain callback that runs only while the screen lives.
    std::function<void()> whileAlive(std::function<void()> fn) const;

    // The session id of an accepted reply; none, with a log line, when the
    // reply holds no usable one.
    static std::optional<std::string> replySession(const ServerEvent& reply, const char* screen);

    double stageW() const;
    double stageH() const;

private:
    eng::Ref<eng::Container> pictures_, controls_;
    std::map<std::string, eng::Ref<eng::TextInput>> inputs_;
    std::map<std::string, eng::Ref<eng::Button>> buttons_;
    std::vector<eng::Subscription> buttonSubs_;
};
