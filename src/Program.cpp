// The program's entry (Main is the game's root class): the engine parses the options,
// the game's own among them, builds the game's root before any window exists, and runs.
#include "Main.h"

int main(int argc, char** argv) {
    MainOptions options;
    std::vector<eng::OptionSpec> extra = Main::optionSpecs(options);
    return eng::runApp(
        argc, argv, Main::appConfig(), [&options](eng::App&) { return eng::make<Main>(options); }, extra);
}
