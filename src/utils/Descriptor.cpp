/*
 * Asks the current service set's descriptor for the version on each call.
 */
#include "utils/Descriptor.h"

#include "engine/services/Services.h"

std::string Descriptor::version() { return eng::Services::descriptor().version(); }
