#pragma once
// The one app-wide message box: a dimming layer that swallows every touch,
// a box and a message over it. A locked box ignores taps; an unlocked one
// closes when tapped. It sits on the stage above the states for the whole
// run, so a message survives a change of state.
//
// Every show returns a ticket naming that message: hide(ticket) closes only
// that message (a timer scheduled for an earlier one does nothing), while
// hide() closes whatever is up.
#include <cstdint>
#include <string>

#include "engine/display/Container.h"
#include "engine/display/Quad.h"
#include "engine/events/Subscription.h"
#include "engine/text/TextField.h"

class Popup : public eng::Container {
    struct Token {
    private:
        Token() = default;
        friend class Popup;
    };

public:
    using Ticket = std::uint64_t;
    static constexpr const char* CLOSE = "onPopupClose";

    Popup(Token, eng::Ref<eng::DisplayObject> box, double dimAlpha);

    // The first call creates it with the given box (a grey one of half the
    // stage's size when none) and dimming opacity; later calls ignore both.
    static Popup& getInstance(eng::Ref<eng::DisplayObject> box = nullptr, double dimAlpha = 0.5);
    // The popup if something created it already, else null.
    static Popup* existing();

    void setDimension(std::uint32_t width, std::uint32_t height, bool resizeMessage = false);
    Ticket show(const std::string& message = "", bool lock = false);
    // Closes the popup only while it still shows the message of `ticket`.
    void hide(Ticket ticket);
    void hide();
    void close() { hide(); }

    bool isShown() const { return numChildren() > 0; }
    bool isLocked() const { return !box_->touchable(); }
    Ticket currentTicket() const { return isShown() ? ticket_ : 0; }
    const eng::Ref<eng::TextField>& message() const { return message_; }
    const eng::Ref<eng::DisplayObject>& box() const { return box_; }

private:
    void onBoxTouch(eng::Event& e);

    eng::Ref<eng::Quad> dim_;
    eng::Ref<eng::DisplayObject> box_;
    eng::Ref<eng::TextField> message_;
    double boxW_ = 0, boxH_ = 0;
    Ticket ticket_ = 0;
    eng::Subscription boxTouch_;
};
