/*
 * Picks a system and form by platform and passes them to finish, which fills the fields before it
 * runs the callback; the Android path does so from the device service's answer.
 */
#include "utils/DeviceInfo.h"

#include <utility>

#include "engine/services/Services.h"
#include "logger/Log.h"

void DeviceInfo::getInformations(std::function<void()> callback) {
    callback_ = std::move(callback);
    const eng::IPlatform& platform = eng::Services::platform();
    if (platform.isAndroid()) {
        const std::uint64_t reading = ++reading_;
        eng::Services::deviceInfo().read([reading](const std::string& brand, const std::string& model) {
            // Only the answer to the latest read, and only once.
            if (reading != reading_) return;
            // With reading at 1, the first answer raises reading_ to 2, so a second answer fails
            // the check above.
            ++reading_;
            finish(SYSTEM_ANDROID, FORM_UNKNOWN, brand + " " + model);
        });
    } else if (platform.isIOS()) {
        const std::string os = platform.osDescription();
        finish(SYSTEM_IOS, os.find("iPad") != std::string::npos ? FORM_IPAD : FORM_IOS_DEVICE, os);
    } else {
        finish(SYSTEM_UNKNOWN, FORM_UNKNOWN, "");
    }
}

void DeviceInfo::finish(std::int32_t sys, std::int32_t form, std::string hw) {
    system = sys;
    deviceForm = form;
    hardware = std::move(hw);
    // The slot is emptied before the call, so the callback can itself start another read.
    if (auto done = std::exchange(callback_, nullptr)) done();
}

void DeviceInfo::reset() {
    system = SYSTEM_UNKNOWN;
    deviceForm = FORM_UNKNOWN;
    hardware.clear();
    callback_ = nullptr;
    // An answer still out no longer matches and cannot refill the fields.
    ++reading_;
}
