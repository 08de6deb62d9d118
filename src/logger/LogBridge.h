#pragma once
// The hook through which the logger reaches the hosting page's script bridge
// (browser console, alert box, popup window). Without an installed hook it
// uses the platform's page service; without a page, as on a phone or the
// desktop, the page channels stay silent.
#include <functional>
#include <string_view>

class LogBridge {
public:
    LogBridge() = delete;

    using Available = std::function<bool()>;
    using Call = std::function<void(std::string_view function, std::string_view textArg)>;
    using Script = std::function<void(std::string_view script)>;

    static void install(Available available, Call call, Script script = nullptr);
    // Back to the platform's page service.
    static void uninstall();
    static bool available();
    // Calls the page function with one text argument; nothing when unavailable.
    static void call(std::string_view function, std::string_view textArg);
    // Runs a script in the page; nothing when unavailable.
    static void runScript(std::string_view script);
};
