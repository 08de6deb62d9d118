#include "ArtRegistry.h"

namespace art {

// Placeholder until the game group's drawings land.
void registerGameArt(Registry&) {}

}  // namespace art
