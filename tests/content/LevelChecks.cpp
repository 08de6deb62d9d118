/*
 * Parses a layout file, checks its blocks and then its enemies, and gathers the faults in one
 * Report, going on after most of them so that a single run names as many as possible. Accepted
 * blocks and enemies are appended to the caller's Layout, which the enemy check reads back to
 * compare patrol rows with blocks. A flood fill over a coarse grid finds blocks walled off by
 * solid ones. The Layouts of all levels, in level order, then feed the check of where each kind
 * first appears.
 */
#include "content/ContentChecks.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "content/CheckSupport.h"

namespace content {
namespace {

constexpr int kBlockW = 72;
constexpr int kBlockH = 24;
constexpr int kFieldW = 768;
constexpr int kFieldH = 720;       // the layout root's height
constexpr int kBlockFloor = 456;   // blocks end above this: the lower field is the ball's
constexpr int kEnemyDepth = 584;   // enemies roam the top two thirds, down to here
constexpr int kMinBreakable = 41;  // enough for every random power-up and points item
constexpr int kMinNotIce = 11;     // the fireball and the other power-ups never wait for ice

// These kinds count towards the minimum numbers of breakable blocks; kSolid is kept apart because
// it is valid but never counts, and it is the one kind that walls off the ball.
const std::set<std::string> kBreakable = {"BL_CL_Normal_1", "BL_CL_Normal_2", "BL_CL_Normal_3", "BL_CL_2x_1",
                                          "BL_CL_2x_2",     "BL_CL_ice",      "BL_Phoenix",     "BL_Exploding"};
const std::string kSolid = "BL_SD_1";

// Level on which each kind is first used.
const std::map<std::string, int> kFirstLevel = {
    {"BL_CL_Normal_1", 1}, {"BL_CL_Normal_2", 1}, {"BL_CL_Normal_3", 1}, {"BL_Exploding", 1}, {"BL_CL_2x_1", 3},
    {"Enemy_5", 3},        {"BL_CL_ice", 4},      {"Enemy_2", 5},        {"Enemy_1", 6},      {"BL_CL_2x_2", 7},
    {"BL_Phoenix", 10},    {"Enemy_7", 12},       {"Enemy_3", 13},       {"BL_SD_1", 17},     {"Enemy_4", 17},
    {"Enemy_8", 29},       {"Enemy_6", 32},
};

// Right and bottom are exclusive, so rectangles that merely touch do not overlap: a block at x 0
// ends at 72, and its neighbour may start at 72.
struct Rect {
    int left, top, right, bottom;
    bool overlaps(const Rect& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// Hit box of the boss that the game adds at (100, 200) on levels 60 to 70.
constexpr Rect kBossArea{53, 103, 190, 290};

Rect blockRect(const Placed& b) { return {b.x, b.y, b.x + kBlockW, b.y + kBlockH}; }

std::string at(const Placed& p) { return p.kind + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

// The kind is stored before the coordinates are read, so the fault can name the element. On false
// the caller must drop the entry, as one coordinate may be unset by the file.
bool readPlaced(const pugi::xml_node& node, Report& report, Placed& out) {
    out.kind = node.name();
    if (readInt(node, "x", out.x) && readInt(node, "y", out.y)) return true;
    report.add(out.kind + ": \"x\" and \"y\" must be integers");
    return false;
}

// Breakable blocks that no ball (14 px) can reach from the paddle through the gaps
// between solid blocks. Works on 12 px cells; the ball needs two free cells each way.
std::vector<Placed> sealedBlocks(const std::vector<Placed>& blocks) {
    // This gives 64 columns and 60 rows; a block on the grid covers 6 by 2 cells.
    constexpr int cell = 12, cols = kFieldW / cell, rows = kFieldH / cell;
    std::vector<std::array<bool, cols>> wall(rows);
    for (auto& row : wall) row.fill(false);
    // Visits the cells a block covers, clipped to the field because blocks may hang over the
    // sides. A block at x -24 covers columns 0 to 3, since its first two cells lie outside.
    auto cellsOf = [&](const Placed& b, auto&& visit) {
        for (int cy = std::max(0, b.y / cell); cy < std::min(rows, (b.y + kBlockH) / cell); ++cy)
            for (int cx = std::max(0, b.x / cell); cx < std::min(cols, (b.x + kBlockW) / cell); ++cx) visit(cx, cy);
    };
    // Breakable blocks are no walls here, because the ball can clear them and pass on.
    for (const auto& b : blocks)
        if (b.kind == kSolid) cellsOf(b, [&](int cx, int cy) { wall[cy][cx] = true; });
    // Takes the top left cell of the ball's 2 by 2 square. It reads one cell further right and
    // down, so callers must keep cx below cols - 1 and cy below rows - 1.
    auto fits = [&](int cx, int cy) {
        return !wall[cy][cx] && !wall[cy][cx + 1] && !wall[cy + 1][cx] && !wall[cy + 1][cx + 1];
    };
    std::vector<std::vector<bool>> seen(rows, std::vector<bool>(cols, false));
    std::vector<std::pair<int, int>> todo;
    // The fill starts from every free position in the bottom two rows, where the paddle sends the
    // ball up.
    for (int cx = 0; cx < cols - 1; ++cx)
        if (fits(cx, rows - 2)) {
            seen[rows - 2][cx] = true;
            todo.emplace_back(cx, rows - 2);
        }
    std::vector<std::vector<bool>> touched(rows, std::vector<bool>(cols, false));
    while (!todo.empty()) {
        auto [cx, cy] = todo.back();
        todo.pop_back();
        touched[cy][cx] = touched[cy][cx + 1] = touched[cy + 1][cx] = touched[cy + 1][cx + 1] = true;
        const std::array<std::pair<int, int>, 4> next{{{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}}};
        for (auto [nx, ny] : next)
            if (nx >= 0 && nx < cols - 1 && ny >= 0 && ny < rows - 1 && !seen[ny][nx] && fits(nx, ny)) {
                // Marking on entry to the list, not on removal, keeps a position from being queued
                // twice by different neighbours.
                seen[ny][nx] = true;
                todo.emplace_back(nx, ny);
            }
    }
    std::vector<Placed> sealed;
    for (const auto& b : blocks) {
        if (b.kind == kSolid) continue;
        bool reached = false;
        // One touched cell is enough, as the ball needs to hit just a part of the block. A block
        // wholly outside the field covers no cells and is therefore listed as sealed too.
        cellsOf(b, [&](int cx, int cy) { reached = reached || touched[cy][cx]; });
        if (!reached) sealed.push_back(b);
    }
    return sealed;
}

void checkBlocks(const pugi::xml_node& list, int level, Report& report, Layout& out) {
    std::vector<Rect> taken;
    int breakable = 0, notIce = 0;
    for (auto node : list.children()) {
        Placed b;
        if (node.type() != pugi::node_element || !readPlaced(node, report, b)) continue;
        bool solid = b.kind == kSolid;
        if (!solid && !kBreakable.contains(b.kind)) {
            report.add("unknown block kind \"" + b.kind + "\"");
            continue;
        }
        // The remainder works for negative x as well: -24 gives 0 and passes, -20 gives -8 and is
        // reported.
        if (b.x % 12 || b.y % 12) report.add(at(b) + " is off the 12 px grid");
        if (b.x < -24 || b.x > 720 || b.y < 0 || b.y + kBlockH > kBlockFloor)
            report.add(at(b) + " is outside the block area (x -24 to 720, y 0 to " +
                       std::to_string(kBlockFloor - kBlockH) + ")");
        Rect r = blockRect(b);
        // Comparing with earlier blocks alone reports an overlapping pair once, at the later
        // block.
        if (std::any_of(taken.begin(), taken.end(), [&](const Rect& o) { return o.overlaps(r); }))
            report.add(at(b) + " overlaps another block");
        if (level >= 60 && r.overlaps(kBossArea))
            report.add(at(b) + " stands where the boss appears (around 100, 200)");
        // A misplaced block is still recorded, so later blocks are checked against it and it
        // counts in the totals.
        taken.push_back(r);
        breakable += solid ? 0 : 1;
        notIce += solid || b.kind == "BL_CL_ice" ? 0 : 1;
        out.blocks.push_back(b);
    }
    if (breakable < 2)
        report.add("fewer than 2 breakable blocks: the ball's speed step divides by 3/4 of their number");
    else if (breakable < kMinBreakable)
        report.add("only " + std::to_string(breakable) + " breakable blocks; power-ups and points items need " +
                   std::to_string(kMinBreakable));
    if (notIce < kMinNotIce) report.add("only " + std::to_string(notIce) + " breakable blocks that are not ice");
    // This has to wait until the whole list is read, since a solid block near its end can close
    // off one near its start.
    for (const auto& b : sealedBlocks(out.blocks))
        report.add(at(b) + " is sealed in by solid blocks: no ball can reach it");
}

struct Zone {
    int w, h;                 // base box (gunners, boss: the box their patrol keeps in the field)
    int yMin, yMax;           // allowed start heights
    int bandTop, bandBottom;  // rows swept by a sideways patrol, relative to y; both 0 for free flyers
};

// For kind 3, yMax is 584 - 38 = 546, and the band is the enemy's own height. Kinds 7 and 8 are
// placed by their centre, so at y 200 they sweep rows 123 to 280. The default serves kind 9,
// because the caller rejects other numbers first.
Zone zoneOf(int kind) {
    switch (kind) {
        case 1: return {43, 58, 0, kEnemyDepth - 58, 0, 0};
        case 2: return {47, 58, 0, kEnemyDepth - 58, 0, 0};
        case 3: return {128, 38, 0, kEnemyDepth - 38, 0, 38};
        case 4: return {45, 60, 0, kEnemyDepth - 60, 0, 0};
        case 5: return {59, 57, 0, kEnemyDepth - 57, 0, 57};
        case 6: return {56, 49, 0, kEnemyDepth - 49, 0, 49};
        case 7:
        case 8: return {100, 150, 80, kEnemyDepth - 80, -77, 80};  // y is about the body centre
        default: return {130, 180, 97, kEnemyDepth - 180, 0, 0};   // the boss
    }
}

void checkEnemies(const pugi::xml_node& list, int level, Report& report, Layout& out) {
    for (auto node : list.children()) {
        Placed e;
        if (node.type() != pugi::node_element || !readPlaced(node, report, e)) continue;
        int kind = 0;
        std::string_view name = e.kind;
        // The prefix and length tests come first so that name[6] exists. The digit is assigned
        // inside the condition, and "Enemy_0" or a letter falls outside 1 to 9.
        if (!name.starts_with("Enemy_") || name.size() != 7 || (kind = name[6] - '0') < 1 || kind > 9) {
            report.add("unknown enemy kind \"" + e.kind + "\"");
            continue;
        }
        if (level <= 2) report.add(at(e) + ": levels 1 and 2 have no enemies");
        if (kind == 9 && (level < 60 || level > 70)) report.add(at(e) + ": Enemy_9 belongs to levels 60 to 70 only");
        Zone z = zoneOf(kind);
        if (e.x < 0 || e.x > kFieldW - z.w || e.y < z.yMin || e.y > z.yMax)
            report.add(at(e) + " starts outside its zone (y " + std::to_string(z.yMin) + " to " +
                       std::to_string(z.yMax) + ")");
        // Only rows are compared, because a sideways patrol crosses the columns. Enemy_5 at y 100
        // sweeps 100 to 157: a block at y 144 is in its way, one at y 168 is not. The break limits
        // this to one fault per enemy.
        if (z.bandBottom != 0)
            for (const auto& b : out.blocks)
                if (e.y + z.bandTop < b.y + kBlockH && b.y < e.y + z.bandBottom) {
                    report.add(at(e) + " patrols through the rows of " + at(b));
                    break;
                }
        out.enemies.push_back(e);
    }
}

}  // namespace

Problems checkLayout(const std::string& file, int level, std::string_view text, Layout& out) {
    Report report(file);
    pugi::xml_document doc;
    if (!parseXml(doc, text, report)) return report.take();
    if (doc.first_child().type() == pugi::node_declaration) report.add("layouts have no XML declaration");
    auto root = doc.child("level");
    if (!root || std::string_view(root.attribute("width").value()) != "768" ||
        std::string_view(root.attribute("height").value()) != "720")
        report.add("root must be <level width=\"768\" height=\"720\">");
    auto blocks = root.child("Blocks");
    auto enemies = root.child("Enemies");
    // No early return is needed: pugixml gives empty results for a missing node, so the checks
    // below simply see empty lists.
    if (!blocks || !enemies) report.add("needs a \"Blocks\" and an \"Enemies\" element");
    // Blocks must come first, as checkEnemies reads out.blocks.
    checkBlocks(blocks, level, report, out);
    checkEnemies(enemies, level, report, out);
    return report.take();
}

Problems checkFirstAppearances(const std::vector<Layout>& layouts) {
    std::map<std::string, int> first;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        // emplace leaves an existing entry alone, so the lowest level wins.
        for (const auto* list : {&layouts[i].blocks, &layouts[i].enemies})
            for (const auto& p : *list) first.emplace(p.kind, int(i) + 1);
    }
    Problems problems;
    for (const auto& [kind, level] : kFirstLevel) {
        auto it = first.find(kind);
        // Levels start at 1, which frees 0 to mean never used. Enemy_5 first seen on level 2 is
        // blamed on Lvl2.xml; if it never appears, the fault names Lvl3.xml, where it was
        // expected.
        int seen = it == first.end() ? 0 : it->second;
        if (seen != level)
            problems.push_back("Lvl" + std::to_string(seen ? seen : level) + ".xml: " + kind +
                               (seen ? " first used on level " + std::to_string(seen) : " never used") +
                               ", expected level " + std::to_string(level));
    }
    return problems;
}

}  // namespace content
