#pragma once
// Pictures that are not atlas textures: the compiled-in collision atlas, the
// loading-screen pictures, the default portraits and the web icon. They are
// registered like atlas art, with `atlas` naming their destination:
//   "misc"              -> gen/embed/misc.png + misc.xml (an atlas of its own)
//   "gen:<path>"        -> a single PNG under the generated resources folder
//   "app:<path>"        -> a single PNG under the application files
#include "ArtRegistry.h"

namespace art {

void registerOutputArt(Registry& r);

}  // namespace art
