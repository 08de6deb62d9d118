// The map description: slots and decorations in document order, defensive
// against bad numbers, and the shipped file's shape.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "helpers/MapReader.h"

namespace {

// An unopened file gives an empty string rather than an error, and the bad-input table expects ""
// to fail parsing, so a missing map shows up as a failed ok().
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

// The ids run 3, 1, 2 so that sorting by id would be noticed, and slot 1 sits inside a `group` to
// prove that nesting under `levels` neither hides a slot nor changes its place.
TEST(MapReader, FixtureKeepsDocumentOrderAndNestedSlots) {
    const char* xml = R"(<data>
      <levels>
        <level id="3" x="10" y="2640"/>
        <group><level id="1" x="20.5" y="100"/></group>
        <level id="2" x="30" y="-4"/>
      </levels>
      <level id="99" x="0" y="0"/>
      <items>
        <item type="anims/ship/" x="5" y="6" scale="0.8"/>
        <item type="anims/aliens/red" x="7" y="8" scale="1.1"/>
      </items>
    </data>)";
    MapDescription m = MapReader::parse(xml);
    ASSERT_TRUE(m.ok()) << m.error;
    ASSERT_EQ(m.slots.size(), 3u);  // the stray level outside `levels` is not a slot
    EXPECT_EQ(m.slots[0].id, 3u);
    EXPECT_EQ(m.slots[1].id, 1u);
    EXPECT_DOUBLE_EQ(m.slots[1].x, 20.5);
    EXPECT_DOUBLE_EQ(m.slots[2].y, -4);
    ASSERT_EQ(m.items.size(), 2u);
    EXPECT_EQ(m.items[0].type, "anims/ship/");
    EXPECT_DOUBLE_EQ(m.items[0].scale, 0.8);
    EXPECT_DOUBLE_EQ(m.items[1].x, 7);
}

TEST(MapReader, BadInputIsReportedOrSkipped) {
    struct Case {
        const char* xml;
        bool ok;
        std::size_t slots, items;
    };
    // Unparsable text clears ok(), while a bad element is dropped alone: the fourth row loses id
    // "x" but keeps id 2, giving one slot. The item row expects one survivor of two, and the count
    // does not tell which.
    const Case cases[] = {
        {"", false, 0, 0},
        {"<data><levels>", false, 0, 0},
        {"<data/>", true, 0, 0},
        {R"(<data><levels><level id="x" x="1" y="2"/><level id="2" x="1" y="2"/></levels></data>)", true, 1, 0},
        {R"(<data><levels><level id="-1" x="1" y="2"/><level id="1.5" x="1" y="2"/></levels></data>)", true, 0, 0},
        {R"(<data><levels><level id="1" x="1"/></levels></data>)", true, 0, 0},
        {R"(<data><items><item type="t" x="1" y="2" scale="big"/><item x="1" y="2" scale="1"/></items></data>)", true,
         0, 1},
        {R"(<data><levels><level id="4" x="nan" y="2"/></levels></data>)", true, 0, 0},
    };
    for (const Case& c : cases) {
        MapDescription m = MapReader::parse(c.xml);
        // All rows share these checks, so the XML is printed to identify the failing one, and
        // EXPECT lets the later rows still run.
        EXPECT_EQ(m.ok(), c.ok) << c.xml;
        EXPECT_EQ(m.slots.size(), c.slots) << c.xml;
        EXPECT_EQ(m.items.size(), c.items) << c.xml;
    }
}

TEST(MapReader, ShippedFileHasSeventySlotsAndTwelveItems) {
    MapDescription m = MapReader::parse(readFile(std::string(NIMBRAX_SOURCE_DIR) + "/assets/app/xml/map.xml"));
    ASSERT_TRUE(m.ok()) << m.error;
    ASSERT_EQ(m.slots.size(), 70u);
    // Position and id are tied together: slots[0] must be id 1 and slots[69] id 70.
    for (std::size_t i = 0; i < m.slots.size(); ++i) EXPECT_EQ(m.slots[i].id, i + 1);
    EXPECT_DOUBLE_EQ(m.slots.front().y, 2640);
    EXPECT_DOUBLE_EQ(m.slots.back().y, 669);
    ASSERT_EQ(m.items.size(), 12u);
    int ships = 0;
    for (const MapItemVO& it : m.items) {
        // The comparison adds 1 or 0, and only for the whole string, so a longer path under the
        // same folder would not count.
        ships += it.type == "anims/ship/";
        EXPECT_GE(it.scale, 0.6);
        EXPECT_LE(it.scale, 1.1);
    }
    EXPECT_EQ(ships, 1);
}
