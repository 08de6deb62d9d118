#pragma once
// Members and weekly prizes seeded from a JSON file, for tests and local
// play. Applying a seed twice changes nothing: existing user names and
// prize ids are left alone. See README.md for the format.
#include <stdexcept>
#include <string>

#include "Store.h"

namespace portal {

struct SeedError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void applySeedFile(Store& store, const std::string& path);
void applySeedText(Store& store, const std::string& json);

}  // namespace portal
