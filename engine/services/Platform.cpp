/*
 * Converts platform kinds to and from their text names and describes the running system through
 * uname.
 */
#include "engine/services/Platform.h"

#include <sys/utsname.h>

namespace eng {

std::optional<PlatformKind> parsePlatformKind(const std::string& text) {
    if (text == "desktop") return PlatformKind::Desktop;
    if (text == "android") return PlatformKind::Android;
    if (text == "ios") return PlatformKind::Ios;
    if (text == "web") return PlatformKind::Web;
    return std::nullopt;
}

// Must use the same words as parsePlatformKind(), so that a name parses back to its kind.
const char* platformKindName(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Desktop: return "desktop";
        case PlatformKind::Android: return "android";
        case PlatformKind::Ios: return "ios";
        case PlatformKind::Web: return "web";
    }
    return "desktop";
}

// The description is read once here; afterwards only setOsDescription() changes it.
Platform::Platform(PlatformKind kind) : kind_(kind), os_(systemDescription()) {}

std::string Platform::systemDescription() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

}  // namespace eng
