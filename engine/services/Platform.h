#pragma once
// Which platform the game runs as, and the application descriptor.
#include <optional>
#include <string>

#include "engine/services/Service.h"

namespace eng {

enum class PlatformKind { Desktop, Android, Ios, Web };

// "desktop", "android", "ios", "web"; nothing for another text.
std::optional<PlatformKind> parsePlatformKind(const std::string& text);
const char* platformKindName(PlatformKind kind);

class IPlatform : public Service {
public:
    virtual PlatformKind kind() const = 0;
    virtual std::string osDescription() const = 0;

    bool isAndroid() const { return kind() == PlatformKind::Android; }
    bool isIOS() const { return kind() == PlatformKind::Ios; }
    bool isWebPage() const { return kind() == PlatformKind::Web; }
    // Installed apps: the phone apps and the desktop app.
    bool isInstalledApp() const { return !isWebPage(); }
    // Desktop systems: the desktop app and a page in a desktop browser.
    bool isDesktopSystem() const { return kind() == PlatformKind::Desktop || isWebPage(); }
};

// The desktop implementation and the double alike: a kind chosen by
// --platform, and the system's description ("Linux <release>"), settable.
class Platform : public IPlatform {
public:
    explicit Platform(PlatformKind kind = PlatformKind::Desktop);
    PlatformKind kind() const override { return kind_; }
    std::string osDescription() const override { return os_; }
    void setOsDescription(std::string text) { os_ = std::move(text); }

    // "Linux 6.1.0" from uname.
    static std::string systemDescription();

private:
    PlatformKind kind_;
    std::string os_;
};

class IAppDescriptor : public Service {
public:
    virtual std::string version() const = 0;
    virtual std::string appId() const = 0;
};

// Desktop: the identity's version (--app-version overrides it) and id.
class AppDescriptor : public IAppDescriptor {
public:
    AppDescriptor(std::string version, std::string appId) : version_(std::move(version)), appId_(std::move(appId)) {}
    std::string version() const override { return version_; }
    std::string appId() const override { return appId_; }

private:
    std::string version_, appId_;
};

}  // namespace eng
