#pragma once
// What the prize screen and the prize-entry popup share: the framed box
// centred on the screen with the reward burst turning on it, and above them
// one layer of pictures and texts that takes no touch and, once built, is
// drawn as a single batch. Buttons and late pictures go on the host itself.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"
#include "utils/Brust.h"

class PrizeLayout {
public:
    static constexpr const char* BOX_TEXTURE = "NMX_Background_Box";
    static constexpr const char* TITLE_TEXTURE = "titles/Congratulations";
    static constexpr double BOX_W = 680, BOX_H = 900;

    // Adds the box, the burst (at burstDy below the screen centre) and the
    // static layer to host, in that order.
    PrizeLayout(eng::Container& host, double burstDy);
    PrizeLayout(const PrizeLayout&) = delete;
    PrizeLayout& operator=(const PrizeLayout&) = delete;

    double centreX() const { return w_ / 2; }
    double centreY() const { return h_ / 2; }
    double boxTop() const { return (h_ - BOX_H) / 2; }
    double boxBottom() const { return boxTop() + BOX_H; }

    // A picture of the layer, its top edge at y, centred across the screen.
    eng::Ref<eng::Image> picture(const std::string& texture, double y);
    // A picture of the layer centred on (centreX, y) at the given scale.
    eng::Ref<eng::Image> centredPicture(const std::string& texture, double y, double scale);
    // A white line of the layer, centred across the box.
    eng::Ref<eng::TextField> text(const std::string& content, double y, double height, double size);
    // Header, "titles/Congratulations" and the player's name, from the box
    // top down; returns where the next line may start.
    double addHeading(const std::string& header);
    // Freezes the layer into one batch.
    void flatten();
    // Stops the burst and removes it.
    void destroy();

    const eng::Ref<eng::Container>& layer() const { return layer_; }
    const Brust& burst() const { return burst_; }
    // Every text of the layer, top to bottom.
    std::vector<std::string> texts() const;

    // The player's user name, or "Username" without one.
    static std::string userName();

private:
    double w_, h_;
    Brust burst_;
    eng::Ref<eng::Container> layer_;
    std::vector<eng::Ref<eng::TextField>> texts_;
};
