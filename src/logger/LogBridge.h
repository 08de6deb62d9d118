#pragma once
// The hook through which the logger reaches the hosting page's script bridge
// (browser console, alert box). Start-up installs it from the engine's page
// service; without it, as on a phone, the page channels stay silent.
#include <functional>
#include <string_view>

class LogBridge {
public:
    LogBridge() = delete;

    using Available = std::function<bool()>;
    using Call = std::function<void(std::string_view function, std::string_view textArg)>;

    static void install(Available available, Call call);
    static void uninstall();
    static bool available();
    // Calls the page function with one text argument; nothing when unavailable.
    static void call(std::string_view function, std::string_view textArg);
};
