#pragma once
// The result box's pictures and prize-entry popup as a test scripts them:
// each hook left empty gives nothing (no portrait, no popup). install() makes
// the overlay's result boxes use it until MenuFactory::restoreDefaults().
#include <functional>
#include <memory>

#include "parts/menus/MenuFactory.h"
#include "parts/menus/MenuOvers.h"
#include "parts/menus/ResultBox.h"

namespace headless {

class ResultBoxStandIn : public ResultBoxLinks {
public:
    std::function<eng::Ref<eng::DisplayObject>()> portrait;
    std::function<std::function<void()>(std::function<void()>)> load;
    std::function<std::unique_ptr<menulinks::PopupHandle>(eng::Container&, std::function<void()>)> prizeEntry;

    void install() {
        MenuFactory::setMaker(MenuOvers::RESULT_BOX,
                              [this] { return eng::Ref<MenuBase>(eng::make<ResultBox>(*this)); });
    }

    eng::Ref<eng::DisplayObject> roundAvatar(double) override { return portrait ? portrait() : nullptr; }
    std::function<void()> loadRoundAvatar(std::function<void()> onLoaded) override {
        return load ? load(std::move(onLoaded)) : std::function<void()>();
    }
    std::unique_ptr<menulinks::PopupHandle> openPrizeEntry(eng::Container& host,
                                                           std::function<void()> onLeave) override {
        return prizeEntry ? prizeEntry(host, std::move(onLeave)) : nullptr;
    }
};

}  // namespace headless
