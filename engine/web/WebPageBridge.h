#pragma once
// The hosting page for real: its address's parameters and its script
// functions (the console channels, alert, the popup log window's script).
#include "engine/services/PageBridge.h"

namespace eng {

class WebPageBridge : public IPageBridge {
public:
    bool available() const override { return true; }
    std::optional<std::string> parameter(const std::string& name) const override;
    // `name` is a dotted path from the page's global object ("console.log").
    void callFunction(const std::string& name, const std::string& textArg) override;
    void runScript(const std::string& js) override;
    // Every parameter of the page's address, in order (for the options).
    static std::vector<std::pair<std::string, std::string>> allParameters();
};

}  // namespace eng
