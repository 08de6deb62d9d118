#pragma once
// Connects the profile, the result box, the sharing dialog and the menus to
// the profile pictures, the prize screen and the prize-entry popup. install()
// runs once at start-up, before the profile is read.
#include <functional>

#include "engine/core/Ref.h"

class ResultBoxLinks;
namespace eng {
class DisplayObject;
}

class PrizeLinks {
public:
    PrizeLinks() = delete;
    static void install();
    // The result box's pictures and prize-entry popup, as the game has them.
    static ResultBoxLinks& resultBox();
    // The sharing dialog's referrer picture: the loader's own container.
    static eng::Ref<eng::DisplayObject> referrerPicture();
};
