#include "engine/display/Backdrop.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/display/Container.h"
#include "engine/display/Painter.h"
#include "engine/display/RenderDevice.h"
#include "engine/display/RenderTexture.h"
#include "engine/display/Stage.h"

namespace eng {

Backdrop::Backdrop(double width, double height, double dim) : w_(width), h_(height), dim_(std::clamp(dim, 0.0, 1.0)) {
    added_ = on("addedToStage", [this] { take(); });
    removed_ = on("removedFromStage", [this] { drop(); });
}

void Backdrop::take() {
    Stage* stage = this->stage();
    if (!stage || !RenderDevice::renderer()) return;
    // Left out of the picture: this, what follows it in its parent, and what
    // follows each ancestor in its own.
    std::vector<std::pair<DisplayObject*, bool>> hidden;
    for (DisplayObject* o = this; Container* parent = o->parent(); o = parent) {
        const std::vector<Ref<DisplayObject>>& kids = parent->children();
        auto at = std::find_if(kids.begin(), kids.end(), [o](const Ref<DisplayObject>& c) { return c.get() == o; });
        if (at == kids.end()) break;
        for (auto it = o == this ? at : at + 1; it != kids.end(); ++it) {
            hidden.emplace_back(it->get(), (*it)->visible());
            (*it)->setVisible(false);
        }
    }
    RenderTexture target(stage->stageWidth(), stage->stageHeight(), contentScale());
    if (target.valid()) {
        target.clear(stage->color(), 1);
        target.draw(*stage);
        picture_ = target.texture();
        picture_->setOpaque(true);  // what lies under it need not be drawn
    }
    for (auto it = hidden.rbegin(); it != hidden.rend(); ++it) it->first->setVisible(it->second);
    if (picture_) resized_ = stage->on("resize", [this] { drop(); });
}

void Backdrop::drop() {
    picture_.reset();
    resized_.reset();
}

void Backdrop::render(Painter& painter) {
    if (picture_) {
        // Black at dim over an opaque picture is the picture at 1 - dim.
        const auto grey = std::uint32_t(std::lround((1 - dim_) * 255));
        return painter.drawImage(*picture_, picture_->width(), picture_->height(), grey * 0x010101u);
    }
    painter.drawRect({0, 0, w_, h_}, 0x000000, dim_);
}

}  // namespace eng
