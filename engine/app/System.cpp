/*
 * Logs one debug line per request and touches no objects.
 */
#include "engine/app/System.h"

#include "engine/core/Log.h"

namespace eng {

void System::requestGC() { engineLog(LogLevel::Debug, "requestGC: nothing to collect (reference counted)"); }

}  // namespace eng
