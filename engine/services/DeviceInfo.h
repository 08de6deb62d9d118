#pragma once
// The phone's brand and model (Android). read() answers once, later.
#include <functional>
#include <string>

#include "engine/services/Service.h"

namespace eng {

class IDeviceInfo : public Service {
public:
    using OnRead = std::function<void(const std::string& brand, const std::string& model)>;
    virtual bool available() const = 0;
    virtual void read(OnRead done) = 0;
};

// Desktop: unavailable; a read answers with empty texts.
// The double: available with a settable brand and model.
class DeviceInfo : public IDeviceInfo {
public:
    DeviceInfo() = default;
    DeviceInfo(std::string brand, std::string model)
        : available_(true), brand_(std::move(brand)), model_(std::move(model)) {}
    bool available() const override { return available_; }
    void read(OnRead done) override;

    void set(std::string brand, std::string model) {
        available_ = true;
        brand_ = std::move(brand);
        model_ = std::move(model);
    }

private:
    bool available_ = false;
    std::string brand_, model_;
};

}  // namespace eng
