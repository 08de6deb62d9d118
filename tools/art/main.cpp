// nimbrax-art: draws every picture of the game, packs the atlases, renders the
// bitmap fonts and writes the compiled-in pictures.
//   nimbrax-art --app-dir DIR --gen-dir DIR    application files + embedded resources
//   nimbrax-art --contact-sheet DIR            one review PNG per atlas group
// Both modes may be combined. Output is byte-identical from run to run.
#include "ArtRegistry.h"
#include "Outputs.h"
#include "menu/MenuParts.h"
#include "pipeline/Atlas.h"
#include "pipeline/ContactSheet.h"
#include "pipeline/Fonts.h"
#include "pipeline/Image.h"
#include "pipeline/Render.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Collects the registered pictures, checks them, renders them and only then writes files, so a
// registration mistake stops the run before any output. main drives the flow: parse the options,
// load the map route, register, validate, render, check opacity, create folders, then queue jobs
// for parallelFor. pics and surfaces share one index, so surfaces[i] is the drawing of pics[i].
// The atlas table ties an atlas name to a group, which names both the output folder and the
// contact sheet. Jobs report failures through one atomic flag that decides the exit code.
struct AtlasDef {
    const char* name;
    const char* group;
    art::Format format;
    int maxSide = art::kMaxPage;
    bool trim = false;  // pictures cut to their visible part (play's pages: less memory)
};

// Rows that leave out the last two values get kMaxPage and no trim flag. A new group must also be
// added to the group lists in validate and in the contact sheet loop, which are written out by
// hand.
constexpr AtlasDef kAtlases[] = {
    {"common", "common", art::Format::Png},
    {"common-hd", "common", art::Format::Png},
    {"menu0", "menu", art::Format::Png},
    {"menu1", "menu", art::Format::Png},
    {"menu_background", "menu", art::Format::Jpg},
    {"game0", "game", art::Format::Png, art::kMaxPlayPage, true},
    {"game1", "game", art::Format::Png},
    {"game2", "game", art::Format::Png},
    {"game-hd0", "game", art::Format::Png, 1548},  // narrow: each theme page two columns wide
    {"game_background1", "game", art::Format::Jpg},
    {"game_background2", "game", art::Format::Jpg},
};

// Null covers both a misspelt atlas and the output destinations such as misc, so validate tests
// isOutputArt first. The pointer refers to the static table and stays valid.
const AtlasDef* findAtlas(const std::string& name) {
    for (const auto& a : kAtlases)
        if (name == a.name) return &a;
    return nullptr;
}

// rfind with position 0 can match only at the start, which makes it a prefix test.
bool isOutputArt(const std::string& atlas) {
    return atlas == "misc" || atlas.rfind("gen:", 0) == 0 || atlas.rfind("app:", 0) == 0;
}

// Reads pixels as 32-bit words with alpha in the top byte, cairo's ARGB32 layout. The stride is in
// bytes, so the row offset is added before the cast and x then counts whole pixels. A single alpha
// below 255 fails the picture.
bool opaque(cairo_surface_t* s) {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((reinterpret_cast<const uint32_t*>(d + static_cast<size_t>(y) * stride)[x] >> 24) != 0xFF) return false;
    return true;
}

// Registration mistakes stop the build with a clear message.
bool validate(const std::vector<art::Picture>& pics) {
    // A mistake only clears this flag and the loops go on, so one run lists them all.
    bool ok = true;
    // Keyed by group, not by atlas: the same name in menu0 and menu1 counts as a duplicate.
    std::map<std::string, std::set<std::string>> byGroup;
    for (const auto& p : pics) {
        if (p.width <= 0 || p.height <= 0 || p.width > art::kMaxPage || p.height > art::kMaxPage) {
            std::fprintf(stderr, "nimbrax-art: \"%s\" has a bad size %dx%d\n", p.name.c_str(), p.width, p.height);
            ok = false;
        }
        // Output art has had its size checked by now but takes no part in the name checks.
        if (isOutputArt(p.atlas)) continue;
        const AtlasDef* a = findAtlas(p.atlas);
        if (!a) {
            std::fprintf(stderr, "nimbrax-art: \"%s\" names an unknown atlas \"%s\"\n", p.name.c_str(),
                         p.atlas.c_str());
            ok = false;
            continue;
        }
        if (!byGroup[a->group].insert(p.name).second) {
            std::fprintf(stderr, "nimbrax-art: \"%s\" is registered twice in group %s\n", p.name.c_str(), a->group);
            ok = false;
        }
    }
    // menu and game are compared only with common, so those two may share a name. Indexing byGroup
    // can insert an empty set in mid-loop; std::map keeps references to its other elements valid.
    for (const char* g : {"menu", "game"})
        for (const auto& n : byGroup[g])
            if (byGroup["common"].count(n)) {
                std::fprintf(stderr, "nimbrax-art: \"%s\" is in both common and %s\n", n.c_str(), g);
                ok = false;
            }
    return ok;
}

struct Options {
    std::string appDir, genDir, sheetDir, only, map;  // only: review just the names containing it, larger
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        // Advances the loop's own i: for "--app-dir out" at i = 1 it stores argv[2] and the loop
        // resumes at 3. An option with nothing after it fails.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        const std::string a = argv[i];
        // The chain yields true for failure: a known option without its value or, in the last
        // branch, an unknown one.
        if (a == "--app-dir"             ? !value(o.appDir)
                : a == "--gen-dir"       ? !value(o.genDir)
                : a == "--contact-sheet" ? !value(o.sheetDir)
                : a == "--only"          ? !value(o.only)
                : a == "--map"           ? !value(o.map)
                                         : true) {
            return false;
        }
    }
    // --app-dir and --gen-dir are accepted only as a pair, so main can test appDir alone and rely
    // on genDir being set too.
    return (!o.appDir.empty() && !o.genDir.empty()) || (!o.sheetDir.empty() && o.appDir.empty() && o.genDir.empty());
}

}  // namespace

#ifdef NIMBRAX_ART_SKIP_GAME
// The empty body lets main keep its call when the game drawings are left out of the build.
void art::registerGameArt(Registry&) {}
#endif

int main(int argc, char** argv) {
    Options opt;
    if (!parse(argc, argv, opt)) {
        std::fprintf(stderr,
                     "usage: nimbrax-art --app-dir DIR --gen-dir DIR [--contact-sheet DIR] [--map MAP.XML]\n"
                     "       nimbrax-art --contact-sheet DIR [--only NAME-PART]\n");
        return 2;
    }
    // Has to run before renderAll: the map is painted once and cached, and it reads the route at
    // that moment.
    if (!opt.map.empty()) art::loadMapRoute(opt.map);  // a missing map only loses the route
    art::Registry reg;
    art::registerCommonArt(reg);
    art::registerMenuArt(reg);
    art::registerGameArt(reg);
    art::registerOutputArt(reg);
    const auto& pics = reg.pictures();
    if (!validate(pics)) return 1;
    const auto surfaces = art::renderAll(pics);

    // Atomic because fail is also called from the parallel jobs.
    std::atomic<bool> ok{true};
    auto fail = [&](const std::string& what) {
        std::fprintf(stderr, "nimbrax-art: %s\n", what.c_str());
        ok = false;
    };
    // JPEG stores no alpha, so a see-through pixel would be lost. All offenders are reported
    // before the run stops.
    for (size_t i = 0; i < pics.size(); ++i) {
        const AtlasDef* a = findAtlas(pics[i].atlas);
        if (a && a->format == art::Format::Jpg && !opaque(surfaces[i].get()))
            fail("\"" + pics[i].name + "\" goes to jpg atlas " + a->name + " but is not opaque");
    }
    if (!ok) return 1;

    // The sprites hold raw surface pointers, so surfaces must outlive the jobs that call this.
    auto spritesOf = [&](const std::string& atlas, int page = 0) {
        std::vector<art::Sprite> out;
        for (size_t i = 0; i < pics.size(); ++i)
            if (pics[i].atlas == atlas && pics[i].page == page) out.push_back({pics[i].name, surfaces[i].get()});
        // Play's pictures are cut to their visible part on whichever page they
        // sit, so they look the same drawn from a page that keeps the rest whole.
        std::vector<art::Sprite> play;
        // Only mainSheet/ names go through trimSprites, in a list of their own; the results are
        // copied back by name, which relies on names being unique within the atlas.
        for (const auto& s : out)
            if (s.name.rfind("mainSheet/", 0) == 0) play.push_back(s);
        art::trimSprites(play);
        for (auto& s : out)
            for (const auto& p : play)
                if (p.name == s.name) s = p;
        return out;
    };
    // The atlas's pages that load on demand, in order.
    auto demandOf = [&](const std::string& atlas) {
        // Stays 0 when all pictures are on page 0, and the result is then empty.
        int last = 0;
        for (const auto& p : pics)
            if (p.atlas == atlas) last = std::max(last, p.page);
        std::vector<std::vector<art::Sprite>> out;
        // A page without pictures still gets an empty list, so list k is always page k + 1.
        for (int page = 1; page <= last; ++page) out.push_back(spritesOf(atlas, page));
        return out;
    };

    // Folders first: the jobs below run in parallel.
    if (!opt.appDir.empty()) {
        for (const auto& a : kAtlases) std::filesystem::create_directories(opt.appDir + "/atlas/" + a.group + "/4");
        std::filesystem::create_directories(opt.genDir + "/embed/fonts");
        // Both prefixes are four characters long, so substr(4) leaves the relative path:
        // "gen:embed/a.png" becomes genDir/embed/a.png.
        for (const auto& p : pics)
            if (p.atlas.rfind("gen:", 0) == 0 || p.atlas.rfind("app:", 0) == 0)
                art::makeParentDirs((p.atlas[0] == 'g' ? opt.genDir : opt.appDir) + "/" + p.atlas.substr(4));
    }
    if (!opt.sheetDir.empty()) std::filesystem::create_directories(opt.sheetDir);

    // Jobs run after these loops have ended, so they capture loop variables by value and the
    // longer-lived locals of main by reference.
    std::vector<std::function<void()>> jobs;
    if (!opt.appDir.empty()) {
        for (const auto& a : kAtlases)
            jobs.push_back([&, a] {
                const std::string dir = opt.appDir + "/atlas/" + a.group + "/4";
                std::string err;
                if (!art::writeAtlas(dir, a.name, a.format, spritesOf(a.name), err, true, a.maxSide, a.maxSide,
                                     demandOf(a.name), a.trim))
                    fail(std::string("atlas ") + a.name + ": " + err);
            });
        jobs.push_back([&] {
            std::string err;
            if (!art::writeAtlas(opt.genDir + "/embed", "misc", art::Format::Png, spritesOf("misc"), err, false, 128))
                fail("collision atlas: " + err);
        });
        for (const auto& style : art::bitmapFonts())
            jobs.push_back([&, style] {
                std::string err;
                if (!art::writeBitmapFont(opt.genDir + "/embed/fonts", style, err))
                    fail("font " + style.name + ": " + err);
            });
        for (size_t i = 0; i < pics.size(); ++i) {
            const std::string& dest = pics[i].atlas;
            // Leaves out the table atlases and misc, which the jobs above already write.
            if (dest.rfind("gen:", 0) != 0 && dest.rfind("app:", 0) != 0) continue;
            jobs.push_back([&, i, dest] {
                const std::string root = dest[0] == 'g' ? opt.genDir : opt.appDir;
                art::Rgba img = art::toRgba(surfaces[i].get());
                art::bleedEdges(img);
                if (!art::writePng(root + "/" + dest.substr(4), img)) fail("cannot write " + dest);
            });
        }
    }
    if (!opt.sheetDir.empty()) {
        // "embedded" is no group of the table; it gathers the pictures for which findAtlas returns
        // null.
        for (const char* group : {"common", "menu", "game", "embedded"})
            jobs.push_back([&, group] {
                std::vector<art::NamedSurface> items;
                for (size_t i = 0; i < pics.size(); ++i) {
                    const AtlasDef* a = findAtlas(pics[i].atlas);
                    const char* g = a ? a->group : "embedded";
                    if (std::strcmp(g, group) == 0 && pics[i].name.find(opt.only) != std::string::npos)
                        items.emplace_back((a ? "" : pics[i].atlas + " ") + pics[i].name, surfaces[i].get());
                }
                // With --only a group may have no match; that skips its sheet and is not a
                // failure.
                if (items.empty()) return;
                if (!art::writeContactSheet(opt.sheetDir + "/" + group + ".png", group, std::move(items),
                                            opt.only.empty() ? 256 : 1024))
                    fail(std::string("contact sheet ") + group);
            });
    }
    // A failed job does not stop the others, so a run that returns 1 may still have written files.
    art::parallelFor(jobs.size(), [&](size_t i) { jobs[i](); });
    return ok ? 0 : 1;
}
