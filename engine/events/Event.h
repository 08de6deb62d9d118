#pragma once
// The base of every event: a type name, bubbling, the object it was raised on
// (target) and the object whose listeners run now (currentTarget). Typed
// payloads are fields of derived classes; `data` is the generic one.
#include <string>

#include "engine/core/Value.h"

namespace eng {

class EventDispatcher;

class Event {
public:
    explicit Event(std::string type, bool bubbles = false, Value data = {})
        : data(std::move(data)), type_(std::move(type)), bubbles_(bubbles) {}
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }

    // No further objects on the bubbling path; the current one finishes.
    void stopPropagation() { stopped_ = true; }
    // Not even the remaining listeners of the current object.
    void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
    bool isPropagationStopped() const { return stopped_; }

    Value data;

private:
    friend class EventDispatcher;
    friend class EnterFrameEvent;
    std::string type_;
    bool bubbles_ = false;
    bool stopped_ = false;
    bool stoppedNow_ = false;
    bool enterFrame_ = false;  // the frame's broadcast: its listeners are found without a name
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
};

// "enterFrame": once per display frame to every listener on the stage.
class EnterFrameEvent : public Event {
public:
    explicit EnterFrameEvent(double passedTime) : Event("enterFrame"), passedTime(passedTime) { enterFrame_ = true; }
    double passedTime;  // seconds since the previous frame
};

// "keyDown" / "keyUp" on the stage, with the SDL keycode and modifiers.
class KeyboardEvent : public Event {
public:
    KeyboardEvent(std::string type, int keyCode, int modifiers = 0, std::string keyName = {})
        : Event(std::move(type)), keyCode(keyCode), modifiers(modifiers), keyName(std::move(keyName)) {}
    int keyCode;
    int modifiers;
    std::string keyName;  // "Return", "Backspace"... as SDL names keys
};

// "mouseWheel" on the object under the pointer, bubbling.
class WheelEvent : public Event {
public:
    explicit WheelEvent(double deltaY) : Event("mouseWheel", true), deltaY(deltaY) {}
    double deltaY;  // lines, positive = away from the user
};

}  // namespace eng

namespace eng {

// "textInput" on the stage: typed text for the focused input.
class TextInputEvent : public Event {
public:
    explicit TextInputEvent(std::string text) : Event("textInput"), text(std::move(text)) {}
    std::string text;
};

}  // namespace eng
