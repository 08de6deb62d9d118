#pragma once
// Helpers shared by the application-core tests: plain textures without a
// renderer, a frame step in the engine's order, captured log lines.
#include <string>
#include <vector>

#include "engine/animation/Juggler.h"
#include "engine/core/Log.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Stage.h"
#include "engine/display/Texture.h"
#include "support/LogCapture.h"

namespace apptest {

inline std::vector<eng::Ref<eng::Texture>> frames(int n) {
    std::vector<eng::Ref<eng::Texture>> out;
    for (int i = 0; i < n; ++i) out.push_back(eng::Texture::fromBitmap(eng::Bitmap(4 + i, 4), 1));
    return out;
}

// One display frame: enter-frame first, then the animation clock.
inline void frame(eng::Stage& stage, double dt = 1.0 / 60.0) {
    stage.broadcastEnterFrame(dt);
    eng::Juggler::main().advanceTime(dt);
}

// Collects the debug output while alive.
using LogCapture = support::LogCapture;

}  // namespace apptest
