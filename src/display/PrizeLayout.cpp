/*
 * Puts a box picture, a burst and a layer of pictures and texts on a host, with positions worked
 * out from the screen size read at construction. Content is stacked by y: addHeading() returns the
 * y where the caller's next line can start. The caller flattens the layer once it is filled, and
 * calls destroy() to end the burst.
 */
#include "display/PrizeLayout.h"

#include "Constantes.h"
#include "User.h"
#include "parts/menus/MenuLinks.h"
#include "utils/Utils.h"

namespace {

// Leaves 40 px free on each side of the box, as text() centres its field on the screen like the
// box.
constexpr double TEXT_W = PrizeLayout::BOX_W - 80;
constexpr double HEADER_Y = 20, HEADER_H = 50, HEADER_SIZE = 44;
constexpr double NAME_H = 48, NAME_SIZE = 40, GAP = 6;

}  // namespace

PrizeLayout::PrizeLayout(eng::Container& host, double burstDy) : w_(Utils::screenW()), h_(Utils::screenH()) {
    auto box = eng::make<eng::Image>(menulinks::texture(BOX_TEXTURE));
    box->setPosition((w_ - BOX_W) / 2, boxTop());
    box->setTouchable(false);
    host.addChild(box);
    // Set up between the box and the layer, so that what it adds to the host lies over the box and
    // under the texts.
    burst_.init(host, centreX(), centreY() + burstDy);
    layer_ = eng::make<eng::Container>();
    layer_->setTouchable(false);
    host.addChild(layer_);
}

eng::Ref<eng::Image> PrizeLayout::picture(const std::string& texture, double y) {
    auto img = eng::make<eng::Image>(menulinks::texture(texture));
    img->setPosition((w_ - img->width()) / 2, y);
    img->setTouchable(false);
    layer_->addChild(img);
    return img;
}

eng::Ref<eng::Image> PrizeLayout::centredPicture(const std::string& texture, double y, double scale) {
    auto img = eng::make<eng::Image>(menulinks::texture(texture));
    // The pivot comes from the size before scaling, so it is the picture's true middle: a 300 x
    // 200 picture gets (150, 100), and that point lands on y at any scale.
    img->setPivot(img->width() / 2, img->height() / 2);
    img->setScale(scale);
    img->setPosition(centreX(), y);
    img->setTouchable(false);
    layer_->addChild(img);
    return img;
}

eng::Ref<eng::TextField> PrizeLayout::text(const std::string& content, double y, double height, double size) {
    auto t = eng::make<eng::TextField>(TEXT_W, height, content, Constantes::MAINFRAME_FONT, size, 0xFFFFFF);
    t->setPosition((w_ - TEXT_W) / 2, y);
    t->setAutoScale(true);  // a long prize or user name still fits the box
    t->setTouchable(false);
    layer_->addChild(t);
    // Also listed apart from the layer, so texts() can report the contents in the order they were
    // added.
    texts_.push_back(t);
    return t;
}

double PrizeLayout::addHeading(const std::string& header) {
    // Each item starts 6 px below the one above. With the box top at 100, the header is at 120 and
    // the title at 120 + 50 + 6 = 176; if the title is 80 high, the name is at 262 and the result
    // is 316.
    auto head = text(header, boxTop() + HEADER_Y, HEADER_H, HEADER_SIZE);
    head->setFont("font_btn");
    auto title = picture(TITLE_TEXTURE, head->y() + HEADER_H + GAP);
    auto name = text(userName(), title->y() + title->height() + GAP, NAME_H, NAME_SIZE);
    name->setColor(Colors::PINK);
    return name->y() + NAME_H + GAP;
}

void PrizeLayout::flatten() { layer_->flatten(); }

void PrizeLayout::destroy() { burst_.destroy(); }

std::vector<std::string> PrizeLayout::texts() const {
    std::vector<std::string> out;
    for (const auto& t : texts_) out.push_back(t->text());
    return out;
}

std::string PrizeLayout::userName() { return User::username.empty() ? "Username" : User::username; }
