#pragma once
// Resources compiled into the program and built where they are used: the
// text font, the particle descriptions with their textures, and the small
// collision atlas. Each constant is the resource's name.
#include <string>

#include <pugixml.hpp>

#include "engine/core/Ref.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Texture.h"

class Embed {
public:
    Embed() = delete;

    static constexpr const char* MainFrameFont = "MainFrame";
    static constexpr const char* FIREBALL_PEX = "FIREBALL_PEX";
    static constexpr const char* FIREBALL_TEX = "FIREBALL_TEX";
    static constexpr const char* PADDLE_PEX = "PADDLE_PEX";
    static constexpr const char* PADDLE_TEX = "PADDLE_TEX";
    static constexpr const char* SHOUTING_STAR_PEX = "SHOUTING_STAR_PEX";
    static constexpr const char* SHOUTING_STAR_FIRE_PEX = "SHOUTING_STAR_FIRE_PEX";
    static constexpr const char* SPAWN_PEX = "SPAWN_PEX";
    static constexpr const char* SPAWN_TEX = "SPAWN_TEX";
    static constexpr const char* MISC_XML = "MISC_XML";
    static constexpr const char* MISC_PNG = "MISC_PNG";

    // Called once at start-up: registers the text font; everything else is
    // made on first use.
    static void init();

    // The text of a compiled-in description (empty when missing).
    static std::string text(const char* name);
    // A compiled-in picture as a texture at scale 1, decoded once and shared;
    // null (with an error line) when missing or undecodable.
    static eng::Ref<eng::Texture> texture(const char* name);
    // The raw pixels of a compiled-in picture (MISC_PNG's pixel hit tests).
    static const eng::Bitmap& bitmap(const char* name);
};
