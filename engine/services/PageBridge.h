#pragma once
// The hosting web page: its parameters and its script functions.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Service.h"

namespace eng {

class IPageBridge : public Service {
public:
    virtual bool available() const = 0;
    virtual std::optional<std::string> parameter(const std::string& name) const = 0;
    virtual void callFunction(const std::string& name, const std::string& textArg) = 0;
    virtual void runScript(const std::string& js) = 0;
};

// No page (desktop, phones). Under --platform web, --page-param values make
// it a page with those parameters whose script calls go nowhere.
class DesktopPageBridge : public IPageBridge {
public:
    explicit DesktopPageBridge(std::map<std::string, std::string> params = {}, bool isPage = false)
        : params_(std::move(params)), isPage_(isPage) {}
    bool available() const override { return isPage_; }
    std::optional<std::string> parameter(const std::string& name) const override;
    void callFunction(const std::string&, const std::string&) override {}
    void runScript(const std::string&) override {}

protected:
    std::map<std::string, std::string> params_;
    bool isPage_;
};

// The double: a page whose calls are recorded.
class FakePageBridge : public DesktopPageBridge {
public:
    struct Call {
        std::string function;  // "" for runScript
        std::string text;
    };
    explicit FakePageBridge(std::map<std::string, std::string> params = {})
        : DesktopPageBridge(std::move(params), true) {}
    void setParameter(const std::string& name, std::string value) { params_[name] = std::move(value); }
    void setAvailable(bool on) { isPage_ = on; }
    void callFunction(const std::string& name, const std::string& textArg) override {
        calls.push_back({name, textArg});
    }
    void runScript(const std::string& js) override { calls.push_back({"", js}); }

    std::vector<Call> calls;
};

}  // namespace eng
