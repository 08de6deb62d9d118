/*
 * Holds the process's single identity in a function-local static; set() overwrites it in place, so
 * references from current() see the change.
 */
#include "engine/core/AppIdentity.h"

namespace eng {

namespace {
AppIdentity& installed() {
    static AppIdentity identity;
    return identity;
}
}  // namespace

const AppIdentity& AppIdentity::current() { return installed(); }

void AppIdentity::set(AppIdentity identity) { installed() = std::move(identity); }

}  // namespace eng
