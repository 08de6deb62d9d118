/*
 * Lists what a screen's picture layer shows by comparing its direct children's textures with the
 * fixture's art table. A picture outside that table is left out; texts are taken in child order.
 */
#include "AccountsFixture.h"

#include "am/Assets.h"

namespace accounts {

Shown shown(const AccountScreen& screen) {
    Shown out;
    const auto& layer = *screen.pictures();
    for (int i = 0; i < layer.numChildren(); ++i) {
        auto child = layer.getChildAt(i);
        if (auto img = std::dynamic_pointer_cast<eng::Image>(child)) {
            for (const Art& a : art())
                if (img->texture() && img->texture() == Assets::getTexture(a.name)) out.pictures.emplace_back(a.name);
        } else if (auto t = std::dynamic_pointer_cast<eng::TextField>(child)) {
            out.texts.push_back(t->text());
        }
    }
    return out;
}

}  // namespace accounts
