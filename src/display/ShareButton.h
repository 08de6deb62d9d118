#pragma once
// One cell of the sharing dialog's grid: an invisible touch area with an
// icon ("sharers/" + the base label) and a label. Raises "triggered" when a
// touch that began on it ends.
#include <string>

#include "engine/display/Container.h"
#include "engine/display/TapTarget.h"
#include "engine/events/Subscription.h"
#include "engine/events/TouchEvent.h"

class ShareButton : public eng::Container, public eng::TapTarget {
public:
    static constexpr double HEIGHT = 75;

    // label: "Twitter", "Email Branch"...; icon: the base label ("Email").
    ShareButton(const std::string& label, const std::string& icon, double width);

    const std::string& label() const { return label_; }
    std::string tapName() const override { return {}; }
    std::string tapLabel() const override { return label_; }

private:
    void onTouch(eng::TouchEvent& e);
    std::string label_;
    eng::Subscription touchSub_;
};
