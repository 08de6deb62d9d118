#pragma once
// Connects the engine's services to a freshly parsed app: where the local
// store and the app files live, which platform services answer, and the
// per-frame polling of HTTP, service notices and sound completions.
#include "engine/app/Options.h"

namespace eng {

class App;

// Before the game's root exists: store folder, app-file root, services.
void configurePlatform(const Options& options);
// Once the app is initialised: audio output, pollers, the sound decoder,
// background and foreground for the services.
void connectPlatform(App& app);

}  // namespace eng
