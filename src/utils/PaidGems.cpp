#include "utils/PaidGems.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "User.h"
#include "logger/Log.h"
#include "utils/Cookie.h"

namespace {

// The balance kept for the member signed in now, if any.
std::optional<std::uint32_t> kept() {
    if (User::username.empty()) return std::nullopt;
    const auto record = Cookie::read(PaidGems::KEY);
    if (!record || record->is_null()) return std::nullopt;
    if (!record->is_object() || !record->contains("user") || !record->contains("gems") ||
        !(*record)["gems"].is_number()) {
        logger::error("PaidGems : the kept balance is unreadable: ignored");
        return std::nullopt;
    }
    if ((*record)["user"] != eng::Value(User::username)) return std::nullopt;
    const double gems = (*record)["gems"].get<double>();
    if (!std::isfinite(gems) || gems < 0 || gems > std::numeric_limits<std::uint32_t>::max()) {
        logger::error("PaidGems : the kept balance is out of range: ignored");
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(gems);
}

void keep(std::uint32_t gems) { Cookie::write(PaidGems::KEY, eng::Value{{"user", User::username}, {"gems", gems}}); }

void saveOnDevice() { Cookie::write("progression", User::progressionObject().dump()); }

}  // namespace

void PaidGems::credit(std::uint32_t gems) {
    const std::uint32_t room = std::numeric_limits<std::uint32_t>::max() - User::gems;
    User::gems += std::min(gems, room);
    saveOnDevice();
    // A guest's progression lives on the device only: the line above is all of it.
    if (User::sessionID() && !User::username.empty()) keep(User::gems);
}

void PaidGems::track() {
    if (kept()) keep(User::gems);
}

void PaidGems::settled(std::uint32_t gems) {
    if (auto k = kept(); k && *k == gems) Cookie::write(KEY, nullptr);
}

bool PaidGems::restore() {
    const auto k = kept();
    if (!k) return false;
    if (*k > User::gems) {
        logger::log("PaidGems : the portal lacks gems this device was sold: " + std::to_string(User::gems) + " -> " +
                    std::to_string(*k));
        User::gems = *k;
        saveOnDevice();
    }
    // Not confirmed by the portal yet either way: the caller's save takes it there.
    return true;
}
