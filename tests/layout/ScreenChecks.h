#pragma once
// What every screen must hold at every screen shape, read off the display
// list as it is drawn: no bare stage shows anywhere, and every text stands
// whole on the stage with no picture or text drawn over it.
#include <string>
#include <vector>

namespace eng {
class Stage;
}

namespace layout_check {

// Where the bare stage shows (none: empty): draws the stage over a colour no
// art uses and looks for it.
std::vector<std::string> bareStage(eng::Stage& stage);

// Texts that leave the stage or that a later-drawn picture or text covers.
// Whatever a full-stage layer (a modal backdrop, a screen's background) covers
// is out of play.
std::vector<std::string> textFaults(eng::Stage& stage);

}  // namespace layout_check
