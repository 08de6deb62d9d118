/*
 * Looks up page parameters, which stay stored but hidden while isPage_ is off.
 */
#include "engine/services/PageBridge.h"

namespace eng {

std::optional<std::string> DesktopPageBridge::parameter(const std::string& name) const {
    if (!isPage_) return std::nullopt;
    auto it = params_.find(name);
    if (it == params_.end()) return std::nullopt;
    return it->second;
}

}  // namespace eng
