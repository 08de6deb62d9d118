#include "states/Home.h"

#include "Config.h"
#include "logger/Log.h"

Home::Home(std::optional<std::uint32_t> startLevel) : startLevel_(startLevel) { Config::init(); }

void Home::connect() { logger::info("connected", this); }
