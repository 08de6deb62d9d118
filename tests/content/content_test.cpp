/*
 * Runs the content checks on two kinds of input: the level, settings and map files in the source
 * tree, which must pass without a problem, and copies spoiled in memory, which must fail for the
 * expected reason. A spoiled copy goes from badFiles() through load(), the case's own edit and
 * save() to check(), which picks the checker by file name. The cases start from shipped files, so
 * editing Lvl20, Lvl60, LvlStg9, LvlStg53 or the map can break a case here while the checkers stay
 * the same.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "content/ContentChecks.h"
#include "engine/assets/Resources.h"

namespace {

const std::filesystem::path kSource = NIMBRAX_SOURCE_DIR;
const std::filesystem::path kLevelDir = kSource / "assets" / "levels";
const std::filesystem::path kMapFile = kSource / "assets" / "app" / "xml" / "map.xml";

// Binary mode keeps the bytes comparable with the compiled-in copy. A file that can't be opened
// gives an empty string, not an error.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Level 7 gives "Lvl7.xml", without zero padding. The name serves both as the path below
// assets/levels and as the prefix expected on each problem.
std::string layoutName(int level) { return "Lvl" + std::to_string(level) + ".xml"; }
std::string settingsName(int level) { return "LvlStg" + std::to_string(level) + ".xml"; }

// Each problem becomes a failure of its own and the test goes on, so one run lists what is wrong
// in all the files.
void expectNoProblems(const content::Problems& problems) {
    for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST(ShippedContent, EveryLevelFileAndTheMapPassTheirChecks) {
    // Slot level - 1 holds that level's layout. The check of first appearances compares across
    // levels, so it has to wait until the loop has filled all 70.
    std::vector<content::Layout> layouts(70);
    for (int level = 1; level <= 70; ++level) {
        for (const auto& name : {layoutName(level), settingsName(level)})
            if (!std::filesystem::exists(kLevelDir / name)) ADD_FAILURE() << name << ": missing from assets/levels";
        expectNoProblems(content::checkLayout(layoutName(level), level, readFile(kLevelDir / layoutName(level)),
                                              layouts[level - 1]));
        expectNoProblems(content::checkSettings(settingsName(level), level, readFile(kLevelDir / settingsName(level))));
    }
    expectNoProblems(content::checkFirstAppearances(layouts));
    ASSERT_TRUE(std::filesystem::exists(kMapFile)) << "xml/map.xml: missing from assets/app";
    expectNoProblems(content::checkMap("xml/map.xml", readFile(kMapFile)));
}

TEST(ShippedContent, LevelFilesAreCompiledInUnchanged) {
    for (int level = 1; level <= 70; ++level) {
        for (const auto& [resource, file] : {std::pair{"Lvl" + std::to_string(level), layoutName(level)},
                                             std::pair{"LvlStg" + std::to_string(level), settingsName(level)}}) {
            ASSERT_TRUE(eng::Resources::has(resource)) << resource << " is not compiled in";
            // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both whole files on a
            // mismatch.
            EXPECT_TRUE(eng::Resources::text(resource) == readFile(kLevelDir / file))
                << resource << " differs from assets/levels/" << file << " (rebuild?)";
        }
    }
}

// Malformed files: each must fail with its file name and the reason.
struct BadFile {
    const char* what;
    std::string base;  // shipped file the fault is put into
    // Some cases leave the file alone and get their fault from this number: Lvl20.xml checked as
    // level 2 has enemies where none may be. Map cases pass 0, which check() ignores.
    int level;         // level the file is checked as
    std::function<void(pugi::xml_document&)> spoil;
    // Searched for as a substring, so the fault may raise other problems as well.
    std::string reason;
};

pugi::xml_document load(const std::string& file) {
    pugi::xml_document doc;
    std::string text = readFile(file == "xml/map.xml" ? kMapFile : kLevelDir / file);
    // parse_default drops the XML declaration; with parse_declaration it stays in the tree, where
    // the "no declaration" case can remove it as the first child.
    EXPECT_TRUE(doc.load_string(text.c_str(), pugi::parse_default | pugi::parse_declaration)) << file;
    return doc;
}

std::string save(const pugi::xml_document& doc) {
    std::ostringstream out;
    // pugixml adds a declaration when the document has none. The flag stops that, so layouts stay
    // without one and a removed one stays removed; a declaration held in the tree is still
    // written.
    doc.save(out, "  ", pugi::format_default | pugi::format_no_declaration);
    return out.str();
}

content::Problems check(const std::string& base, int level, const std::string& text) {
    content::Layout layout;
    // Has to come before the "Lvl" test, which "LvlStg9.xml" matches too.
    if (base.starts_with("LvlStg")) return content::checkSettings(base, level, text);
    if (base.starts_with("Lvl")) return content::checkLayout(base, level, text, layout);
    return content::checkMap(base, text);
}

// pugixml answers a missing child with a null node, on which edits do nothing. A case whose path
// is gone thus leaves the file unspoiled and shows up as a reason not found, not as a crash.
pugi::xml_node blocks(pugi::xml_document& d) { return d.child("level").child("Blocks"); }
pugi::xml_node enemies(pugi::xml_document& d) { return d.child("level").child("Enemies"); }
pugi::xml_node settingsList(pugi::xml_document& d, const char* name) { return d.child("lvlConfig").child(name); }
// Counts from 1 by position, not by id: n = 5 makes four moves. Past the last slot the result is a
// null node.
pugi::xml_node slot(pugi::xml_document& d, int n) {
    auto node = d.child("data").child("levels").child("level");
    while (--n > 0) node = node.next_sibling("level");
    return node;
}
// The first decoration in the file. "ship missing" relies on it being the map's one ship, since
// removing it must bring that count to 0.
pugi::xml_node item(pugi::xml_document& d) { return d.child("data").child("items").child("item"); }

// The id is fixed, so entries added by one case share it, as the nine blocks of "sealed in" do.
void addPlaced(pugi::xml_node list, const char* kind, int x, int y) {
    auto e = list.append_child(kind);
    e.append_attribute("id") = 99;
    e.append_attribute("x") = x;
    e.append_attribute("y") = y;
}

const std::vector<BadFile>& badFiles() {
    static const std::vector<BadFile> cases = {
        // Layouts (level 20: invader rows from y 96 to 288, two free flyers).
        {"unknown block", "Lvl20.xml", 20, [](auto& d) { addPlaced(blocks(d), "BL_Gold", 24, 360); },
         "unknown block kind \"BL_Gold\""},
        {"off the grid", "Lvl20.xml", 20, [](auto& d) { blocks(d).first_child().attribute("x") = 25; },
         "off the 12 px grid"},
        {"not an integer", "Lvl20.xml", 20, [](auto& d) { blocks(d).first_child().attribute("x") = "1e2"; },
         "must be integers"},
        {"too low", "Lvl20.xml", 20, [](auto& d) { blocks(d).first_child().attribute("y") = 600; },
         "outside the block area"},
        {"overlap", "Lvl20.xml", 20, [](auto& d) { blocks(d).append_copy(blocks(d).first_child()); },
         "overlaps another block"},
        {"sealed in", "Lvl20.xml", 20,
         [](auto& d) {
             // Lays a 3 by 3 patch, 72 px apart across and 24 px down, with coordinates that are
             // all multiples of 12 to stay on the grid: eight BL_SD_1 around one BL_CL_Normal_1 at
             // (312, 384).
             for (int y : {360, 384, 408})
                 for (int x : {240, 312, 384})
                     addPlaced(blocks(d), x == 312 && y == 384 ? "BL_CL_Normal_1" : "BL_SD_1", x, y);
         },
         "BL_CL_Normal_1 at (312, 384) is sealed in by solid blocks"},
        {"too few breakable", "Lvl20.xml", 20,
         [](auto& d) {
             while (blocks(d).first_child().next_sibling()) blocks(d).remove_child(blocks(d).first_child());
         },
         "fewer than 2 breakable blocks"},
        {"enemies on level 2", "Lvl20.xml", 2, [](auto&) {}, "levels 1 and 2 have no enemies"},
        {"boss off its levels", "Lvl20.xml", 20, [](auto& d) { addPlaced(enemies(d), "Enemy_9", 500, 200); },
         "Enemy_9 belongs to levels 60 to 70 only"},
        {"unknown enemy", "Lvl20.xml", 20, [](auto& d) { addPlaced(enemies(d), "Enemy_10", 500, 400); },
         "unknown enemy kind \"Enemy_10\""},
        {"gunner at the wall", "Lvl20.xml", 20, [](auto& d) { addPlaced(enemies(d), "Enemy_7", 300, 40); },
         "starts outside its zone"},
        {"boss in the way", "Lvl60.xml", 60, [](auto& d) { addPlaced(blocks(d), "BL_CL_Normal_1", 96, 192); },
         "stands where the boss appears"},
        {"declaration", "Lvl20.xml", 20,
         [](auto& d) { d.prepend_child(pugi::node_declaration).append_attribute("version") = "1.0"; },
         "layouts have no XML declaration"},
        // Settings (level 9's content).
        {"speed as a word", "LvlStg9.xml", 9,
         [](auto& d) { settingsList(d, "settings").child("maxBallSpd").text() = "fast"; },
         "maxBallSpd must be a decimal number"},
        {"decimal comma", "LvlStg9.xml", 9,
         [](auto& d) { settingsList(d, "settings").child("phoenixTime").text() = "12,5"; },
         "phoenixTime must be a decimal number"},
        {"extra setting", "LvlStg9.xml", 9, [](auto& d) { settingsList(d, "settings").append_child("lives"); },
         "must hold exactly startBallSpd, maxBallSpd and phoenixTime"},
        {"unknown power-up", "LvlStg9.xml", 9,
         [](auto& d) { settingsList(d, "randomPowerUps").first_child().attribute("id") = 9; }, "unknown powerup id 9"},
        {"unknown points item", "LvlStg9.xml", 9,
         [](auto& d) { settingsList(d, "pointsBonuses").last_child().attribute("id") = 3; },
         "unknown pointsBonus id 3"},
        {"wrong entry", "LvlStg9.xml", 9,
         [](auto& d) { settingsList(d, "setPowerUps").first_child().set_name("bonus"); }, "holds <bonus>"},
        {"seventh content", "LvlStg9.xml", 9,
         [](auto& d) { settingsList(d, "timedPowerUps").first_child().attribute("time") = 7; },
         "matches none of the six settings contents"},
        {"fixed level changed", "LvlStg9.xml", 1, [](auto&) {}, "must have its own fixed settings"},
        {"few points early", "LvlStg53.xml", 12, [](auto&) {}, "levels 1 to 16 need 10 points items"},
        {"no declaration", "LvlStg9.xml", 9, [](auto& d) { d.remove_child(d.first_child()); }, "needs the declaration"},
        // The map.
        {"slot missing", "xml/map.xml", 0, [](auto& d) { d.child("data").child("levels").remove_child(slot(d, 70)); },
         "has 69 level slots"},
        {"ids out of order", "xml/map.xml", 0, [](auto& d) { slot(d, 5).attribute("id") = 6; }, "slot 5 has id \"6\""},
        {"slots on top of each other", "xml/map.xml", 0,
         [](auto& d) {
             // Slot 2 goes 20 px to the right of slot 1. The y below is a written number, so it
             // has to agree with slot 1's y in map.xml for the distance to come out as 20.
             slot(d, 2).attribute("x") = slot(d, 1).attribute("x").as_int() + 20;
             slot(d, 2).attribute("y") = 2640;
         },
         "slots 1 and 2 are only 20 px apart"},
        {"decoration on a slot", "xml/map.xml", 0,
         [](auto& d) {
             item(d).attribute("x") = slot(d, 1).attribute("x").value();
             item(d).attribute("y") = slot(d, 1).attribute("y").value();
         },
         "covers slot 1"},
        {"decoration too big", "xml/map.xml", 0, [](auto& d) { item(d).attribute("scale") = "1.5"; },
         "outside 0.6 to 1.1"},
        {"decoration unknown", "xml/map.xml", 0, [](auto& d) { item(d).attribute("type") = "anims/cow"; },
         "unknown type \"anims/cow\""},
        {"ship missing", "xml/map.xml", 0, [](auto& d) { d.child("data").child("items").remove_child(item(d)); },
         "has 0 \"anims/ship/\" decorations, expected 1"},
    };
    return cases;
}

TEST(ContentChecks, MalformedFilesFailWithTheirNameAndTheReason) {
    for (const auto& c : badFiles()) {
        SCOPED_TRACE(c.what);
        // Loaded anew for each case, so no fault carries over to the next.
        auto doc = load(c.base);
        c.spoil(doc);
        auto problems = check(c.base, c.level, save(doc));
        bool found = false;
        for (const auto& p : problems) {
            // One fault can raise several problems: all must name the file, but one with the
            // reason is enough.
            EXPECT_TRUE(p.starts_with(c.base + ": ")) << p;
            found = found || p.find(c.reason) != std::string::npos;
        }
        EXPECT_TRUE(found) << "expected \"" << c.reason << "\" among " << problems.size() << " problems"
                           << (problems.empty() ? "" : ", first: " + problems.front());
    }
}

TEST(ContentChecks, UnparsableFilesNameThemselves) {
    for (const std::string file : {"Lvl3.xml", "LvlStg3.xml", "xml/map.xml"}) {
        auto problems = check(file, 3, "<level><Blocks>");
        // Guards the index below, and holds the checkers to a single problem for a failed parse,
        // with no follow-ups about missing content.
        ASSERT_EQ(problems.size(), 1u) << file;
        EXPECT_TRUE(problems[0].starts_with(file + ": does not parse")) << problems[0];
    }
}

TEST(ContentChecks, KindUsedBeforeItsLevelIsReported) {
    std::vector<content::Layout> layouts(70);
    for (int level = 1; level <= 70; ++level)
        content::checkLayout(layoutName(level), level, readFile(kLevelDir / layoutName(level)), layouts[level - 1]);
    // The shipped layouts have to pass first; only then does the single problem expected below
    // stem from the edit made here.
    ASSERT_TRUE(content::checkFirstAppearances(layouts).empty());

    // Index 4 is level 5, ahead of level 17, where this kind is expected first.
    layouts[4].blocks.push_back({"BL_SD_1", 0, 0});
    auto early = content::checkFirstAppearances(layouts);
    ASSERT_EQ(early.size(), 1u);
    EXPECT_EQ(early[0], "Lvl5.xml: BL_SD_1 first used on level 5, expected level 17");

    // Takes the first edit back, or its problem would be counted with the next one.
    layouts[4].blocks.pop_back();
    // Index 31 is level 32. Without Enemy_6 there, its first use moves to a later level; the
    // message is matched without a number because that level depends on the shipped files.
    std::erase_if(layouts[31].enemies, [](const auto& e) { return e.kind == "Enemy_6"; });
    auto late = content::checkFirstAppearances(layouts);
    ASSERT_EQ(late.size(), 1u);
    EXPECT_TRUE(late[0].find("Enemy_6 first used on level") != std::string::npos) << late[0];
}

}  // namespace
