#pragma once
// A tiny atlas drawn in code: 8 coloured 16x16 cells and a 5-glyph bitmap
// font on one 128x64 page, with its XML descriptions.
#include <string>

#include "engine/display/Bitmap.h"

inline eng::Bitmap fixturePage() {
    eng::Bitmap page(128, 64, 0x00000000);
    const std::uint32_t colours[8] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00,
                                      0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF, 0xFF808080};
    for (int i = 0; i < 8; ++i)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) page.setPixel(i * 16 + x, y, colours[i]);
    for (int y = 32; y < 40; ++y)  // glyph row: five 8x8 white boxes
        for (int x = 0; x < 40; ++x) page.setPixel(x, y, 0xFFFFFFFF);
    return page;
}

// Names out of order on purpose; "cell_10" sorts before "cell_2".
inline std::string fixtureAtlasXml(double scale = 1) {
    std::string xml = "<TextureAtlas imagePath=\"fixture.png\" scale=\"" + std::to_string(scale) + "\">\n";
    const char* names[8] = {"cell_2", "cell_10", "cell_1", "other/b", "other/a b", "cell_3@4x", "white", "grey"};
    for (int i = 0; i < 8; ++i)
        xml += "  <SubTexture name=\"" + std::string(names[i]) + "\" x=\"" + std::to_string(i * 16) +
            "\" y=\"0\" width=\"16\" height=\"16\"/>\n";
    xml +=
        "  <SubTexture name=\"trimmed\" x=\"0\" y=\"0\" width=\"16\" height=\"16\" frameX=\"-2\" frameY=\"-3\" "
        "frameWidth=\"20\" frameHeight=\"22\"/>\n";
    xml += "  <SubTexture name=\"font\" x=\"0\" y=\"32\" width=\"40\" height=\"8\"/>\n";
    return xml + "</TextureAtlas>\n";
}

// Glyphs "A" "B" "C" " " "W" (W is 16 wide) relative to the "font" region.
inline std::string fixtureFontXml() {
    return R"(<font><info face="Fixture" size="8"/><common lineHeight="10" base="8"/>
<pages><page id="0" file="fixture.png"/></pages>
<chars count="5">
<char id="65" x="0" y="0" width="8" height="8" xoffset="0" yoffset="1" xadvance="8" page="0"/>
<char id="66" x="8" y="0" width="8" height="8" xoffset="0" yoffset="1" xadvance="8" page="0"/>
<char id="67" x="16" y="0" width="8" height="8" xoffset="0" yoffset="1" xadvance="8" page="0"/>
<char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="4" page="0"/>
<char id="87" x="24" y="0" width="16" height="8" xoffset="0" yoffset="1" xadvance="16" page="0"/>
</chars><kernings count="1"><kerning first="65" second="66" amount="-2"/></kernings></font>)";
}
