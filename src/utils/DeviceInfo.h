#pragma once
// What the portal's device report says of this device: its system, its
// form factor and a hardware text, worked out once per start.
#include <cstdint>
#include <functional>
#include <string>

class DeviceInfo {
public:
    DeviceInfo() = delete;

    static constexpr std::int32_t SYSTEM_UNKNOWN = -1, SYSTEM_IOS = 1, SYSTEM_ANDROID = 2;
    static constexpr std::int32_t FORM_UNKNOWN = 0, FORM_IOS_DEVICE = 1, FORM_IPAD = 2;

    static inline std::int32_t system = SYSTEM_UNKNOWN;
    static inline std::int32_t deviceForm = FORM_UNKNOWN;
    static inline std::string hardware;

    // Fills the three fields, then calls `callback` once (on Android after
    // the device service has answered; a repeated answer is ignored).
    static void getInformations(std::function<void()> callback);
    // Only Android and iOS devices are reported to the portal.
    static bool reportable() { return system > SYSTEM_UNKNOWN; }
    // Back to the initial values (tests).
    static void reset();

private:
    static void finish(std::int32_t sys, std::int32_t form, std::string hw);

    static inline std::function<void()> callback_;
    static inline std::uint64_t reading_ = 0;
};
