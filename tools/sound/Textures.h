#pragma once
// Particle textures: small soft white shapes (the particle descriptions tint them).
#include <string>
#include <vector>

namespace snd {

struct Png {
    std::string name;  // file name, e.g. "fireball.png"
    std::vector<unsigned char> bytes;
};

std::vector<Png> renderParticleTextures();

}  // namespace snd
