/*
 * Answers a read through a posted notice, with brand and model copied at the call.
 */
#include "engine/services/DeviceInfo.h"

#include "engine/services/Notices.h"

namespace eng {

void DeviceInfo::read(OnRead done) {
    if (!done) return;
    Notices::post([done = std::move(done), brand = brand_, model = model_] { done(brand, model); });
}

}  // namespace eng
