/*
 * Adds a driver command, "batches", that reports how one frame is split into draw batches. run()
 * renders once to fill caches, renders again with the painter's trace on, then turns the notes
 * into a list with page, blend mode, triangles and box. Totals for the frame and the shared atlas
 * go with it. Without a running app it answers with an error.
 */
#include "utils/BatchesCommand.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "am/Assets.h"
#include "am/AssetsLoader.h"
#include "engine/app/App.h"
#include "engine/app/Driver.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/DynamicAtlas.h"
#include "engine/display/Painter.h"

namespace batches {
namespace {

// Atlas pages go by their atlas name and a batch without a page is "solid". The caller keeps the
// others list, so a page has the same number throughout one answer.
std::string pageName(const eng::TexturePage* page, std::vector<const eng::TexturePage*>& others) {
    if (!page) return "solid";
    eng::AssetManager& m = Assets::getInstance().manager();
    // Compares page addresses, so the atlas found is the one that really owns the page. The
    // parameter is generic so that the name lists may differ in type.
    auto named = [&](const auto& names) -> std::string {
        for (const char* n : names)
            if (auto atlas = m.getTextureAtlas(n); atlas && atlas->page() && atlas->page()->page().get() == page)
                return n;
        return "";
    };
    for (const std::string& n : {named(AssetsLoader::COMMON), named(AssetsLoader::MENU), named(AssetsLoader::GAME)})
        if (!n.empty()) return n;
    // run-time pages by size and order of first use in the frame
    auto at = std::find(others.begin(), others.end(), page);
    // insert may move the vector's storage, so the iterator it returns replaces the old one.
    if (at == others.end()) at = others.insert(at, page);
    // The second unnamed page met, 512 by 256, reads "512x256#2".
    return std::to_string(page->width()) + "x" + std::to_string(page->height()) + "#" +
        std::to_string(at - others.begin() + 1);
}

const char* blendName(eng::BlendMode b) {
    switch (b) {
        case eng::BlendMode::Add: return "add";
        case eng::BlendMode::None: return "none";
        // Modes other than Add and None are all reported as normal.
        default: return "normal";
    }
}

eng::Value run(const std::vector<std::string>& args) {
    eng::App* app = eng::App::current();
    if (!app) return eng::Value{{"ok", false}, {"error", "no app"}};
    app->renderNow();  // filter caches stand before the traced frame
    std::vector<eng::BatchNote> notes;
    eng::Painter::traceBatches(&notes);
    const eng::RenderStats stats = app->renderNow();
    // The painter holds the address of a local vector, so tracing must be switched off before
    // run() returns.
    eng::Painter::traceBatches(nullptr);
    eng::Value list = eng::Value::array();
    // Starts empty for each command, so page numbers can't be compared between two answers.
    std::vector<const eng::TexturePage*> others;
    for (const eng::BatchNote& n : notes)
        list.push_back({{"page", pageName(n.page, others)},
                        {"blend", blendName(n.blend)},
                        {"triangles", n.triangles},
                        {"box",
                         eng::Value::array({std::lround(n.box.l), std::lround(n.box.t), std::lround(n.box.r),
                                            std::lround(n.box.b)})}});
    const eng::DynamicAtlas& shared = eng::DynamicAtlas::shared();
    eng::Value answer{{"ok", true},
                      {"drawCalls", stats.drawCalls},
                      {"batches", list},
                      {"sharedPages", shared.pageCount()},
                      {"sharedPictures", shared.pictureCount()}};
    if (!args.empty()) answer["screen"] = args[0];  // names the answer in a long walk
    return answer;
}

}  // namespace

void install() { eng::Driver::addCommand("batches", run); }

}  // namespace batches
