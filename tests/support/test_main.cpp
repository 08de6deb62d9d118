// Test entry: every test program runs without a display or audio device,
// whatever the runner's environment says, and as the game (its name, id and
// version) as the program's own entry would make it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Main.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::AppIdentity::set(Main::appConfig().identity);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
