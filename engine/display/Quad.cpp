/*
 * Draws a rectangle as a single solid quad, passing its box and per-corner colours and alphas to
 * the painter.
 */
#include "engine/display/Quad.h"

#include "engine/display/Painter.h"

namespace eng {

Quad::Quad(double width, double height, std::uint32_t color) : w_(width), h_(height) { colors_.fill(color); }

// The mask wraps any index into 0..3, so 5 writes corner 1.
void Quad::setVertexColor(int corner, std::uint32_t c) { colors_[corner & 3] = c; }
void Quad::setVertexAlpha(int corner, double a) { alphas_[corner & 3] = std::clamp(a, 0.0, 1.0); }

void Quad::render(Painter& p) {
    Corner c[4] = {{{0, 0}, {0, 0}, colors_[0], alphas_[0]},
                   {{w_, 0}, {1, 0}, colors_[1], alphas_[1]},
                   {{0, h_}, {0, 1}, colors_[2], alphas_[2]},
                   {{w_, h_}, {1, 1}, colors_[3], alphas_[3]}};
    p.drawQuad(nullptr, c);
}

}  // namespace eng
