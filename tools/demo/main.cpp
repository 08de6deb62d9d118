// The engine test scene: the design stage scaled into the window, a few
// hundred images of one atlas moving, text in "MainFrame" and in a bitmap
// font, a button that reacts to touch, one tween per named transition.
// Built as nimbrax-demo, beside the game.
#include <SDL_ttf.h>

#include <cmath>
#include <string>

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/app/App.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Shape.h"
#include "engine/text/Fonts.h"
#include "engine/ui/Button.h"

namespace {

// The counter's text, "TAPS: " plus digits, stays within these characters; a character missing
// here gets no entry in the bitmap font.
constexpr const char* kGlyphs = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 :";

// One page: eight coloured balls in the top row, then a bitmap font drawn
// from "MainFrame", described in the atlas and AngelCode XML formats.
void buildAtlas(eng::AssetManager& assets) {
    // The page starts fully transparent. Balls take x 0 to 255 of rows 0 to 31 and glyphs start at
    // row 48, so the two never share a pixel.
    eng::Bitmap page(512, 256, 0x00000000);
    const std::uint32_t colours[8] = {0xFF4060, 0x40D080, 0x4080FF, 0xFFD040, 0xD060FF, 0x40E0E0, 0xFFFFFF, 0xFF8030};
    std::string atlas = "<TextureAtlas imagePath=\"scene.png\" scale=\"1\">";
    for (int i = 0; i < 8; ++i) {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                double d = std::hypot(x - 15.5, y - 15.5);
                // Alpha is 1 up to distance 14.5 and falls to 0 at 15.5, which gives a one-pixel
                // soft edge. Shade drops from 1 in the middle to about 0.61 at the rim (1 - 15.5 /
                // 40).
                double a = std::clamp(15.5 - d, 0.0, 1.0), shade = 1 - d / 40;
                auto c = colours[i];
                // Takes one colour byte, darkens it and puts it back in place: 0x40 at shift 8
                // with shade 0.75 becomes 0x30. Shade never exceeds 1, so the result cannot spill
                // into the next byte.
                auto ch = [&](int s) { return std::uint32_t(((c >> s) & 0xFF) * shade) << s; };
                page.setPixel(i * 32 + x, y, (std::uint32_t(a * 255) << 24) | ch(16) | ch(8) | ch(0));
            }
        atlas += "<SubTexture name=\"ball_" + std::to_string(i) + "\" x=\"" + std::to_string(i * 32) +
            "\" y=\"0\" width=\"32\" height=\"32\"/>";
    }
    std::string font = "<font><info face=\"Scene\" size=\"32\"/><common lineHeight=\"38\" base=\"30\"/><chars>";
    TTF_Font* ttf = eng::Fonts::trueType("MainFrame", 32, false);
    int x = 0, y = 0;
    // Without the TrueType font the loop is skipped and the description lists no characters.
    for (const char* g = kGlyphs; *g && ttf; ++g) {
        char text[2] = {*g, 0};
        int adv = 0;
        TTF_GlyphMetrics(ttf, Uint16(*g), nullptr, nullptr, nullptr, nullptr, &adv);
        SDL_Surface* s = *g == ' ' ? nullptr : TTF_RenderUTF8_Blended(ttf, text, SDL_Color{255, 255, 255, 255});
        // RGBA32 names a byte order, not a word layout, so the alpha read below is p[3] on any
        // machine.
        SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        int w = rgba ? rgba->w : 0, h = rgba ? rgba->h : 0;
        // Starts a new row when the glyph would cross the page's right edge. Rows are 40 pixels
        // apart, and the 208-pixel font area holds five of them.
        if (x + w > 512) x = 0, y += 40;
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px) {
                auto* p = static_cast<std::uint8_t*>(rgba->pixels) + py * rgba->pitch + px * 4;
                // Coverage goes into alpha over plain white. The 48 moves from font-area to page
                // coordinates; the XML below leaves it out, because its y counts from the top of
                // the "font" texture.
                page.setPixel(x + px, 48 + y + py, (std::uint32_t(p[3]) << 24) | 0xFFFFFF);
            }
        font += "<char id=\"" + std::to_string(int(*g)) + "\" x=\"" + std::to_string(x) + "\" y=\"" +
            std::to_string(y) + "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
            "\" xoffset=\"0\" yoffset=\"0\" xadvance=\"" + std::to_string(adv) + "\"/>";
        x += w + 1;
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(s);
    }
    atlas += "<SubTexture name=\"font\" x=\"0\" y=\"48\" width=\"512\" height=\"208\"/></TextureAtlas>";
    assets.addTextureAtlas("scene", eng::Texture::fromBitmap(page), atlas);
    auto bitmapFont = eng::BitmapFont::parse("sceneFont", assets.getTexture("font"), font + "</chars></font>");
    if (bitmapFont) eng::Fonts::registerBitmapFont("sceneFont", bitmapFont);
}

class EngineScene : public eng::State {
public:
    explicit EngineScene(eng::Stage& stage) {
        auto& assets = eng::AssetManager::get();
        // Must come first: the "ball_" textures and "sceneFont" used below exist only after it.
        buildAtlas(assets);
        auto bg = eng::make<eng::Quad>(stage.stageWidth(), stage.stageHeight());
        for (int c = 0; c < 4; ++c) bg->setVertexColor(c, c < 2 ? 0x1A1040 : 0x401030);
        addChild(bg);
        auto balls = assets.getTextures("ball_");
        for (int i = 0; i < 300; ++i) {
            auto img = eng::make<eng::Image>(balls[i % balls.size()]);
            img->setPivot(16, 16);
            img->setPosition(eng::Random::visual().next() * stage.stageWidth(),
                             eng::Random::visual().next() * stage.stageHeight());
            sprites_.push_back({img, eng::Random::visual().next() * 6.28, 40 + eng::Random::visual().next() * 120});
            addChild(img);
        }
        auto title = eng::make<eng::TextField>(808, 80, "Nimbrax engine", "MainFrame", 56, 0xFFFFFF, true);
        title->setY(40);
        addChild(title);
        counter_ = eng::make<eng::TextField>(808, 50, "TAPS: 0", "sceneFont", 40, 0xFFD040);
        counter_->setY(130);
        addChild(counter_);
        addTransitions();
        addButton(stage);
        // The handler keeps a reference to the stage, which must therefore outlive the
        // subscription.
        frameSub_ = on<eng::EnterFrameEvent>("enterFrame",
                                             [this, &stage](eng::EnterFrameEvent& e) { move(stage, e.passedTime); });
    }

private:
    struct Sprite {
        eng::Ref<eng::Image> image;
        double angle, speed;
    };

    void addTransitions() {
        const char* names[] = {"linear",     "easeIn",      "easeOut",       "easeInOut",
                               "easeInBack", "easeOutBack", "easeInOutBack", "easeOutExpo"};
        // The bound equals the length of names, so a new entry needs both changed. Rows are 48
        // apart, from 700 to 1036.
        for (int i = 0; i < 8; ++i) {
            auto label = eng::make<eng::TextField>(220, 36, names[i], "MainFrame", 22, 0xFFFFFF);
            label->setHAlign(eng::HAlign::Left);
            label->setPosition(40, 700 + i * 48);
            addChild(label);
            auto dot = eng::Shape::disc(14, 0xFFD040);
            dot->setPosition(300, 718 + i * 48);
            addChild(dot);
            // The label's text doubles as the transition's name, so it must be spelled as tween()
            // expects.
            auto t = eng::Juggler::main().tween(dot, 1.5, names[i]);
            t->animate("x", 740).setRepeatCount(0).setReverse(true).setRepeatDelay(0.3);
        }
    }

    void addButton(eng::Stage& stage) {
        eng::Bitmap up(300, 90, 0xFF2E7D32);
        button_ = eng::make<eng::Button>(eng::Texture::fromBitmap(up), "TAP ME");
        button_->setName("sceneButton");
        button_->labelField().setFont("MainFrame");
        button_->labelField().setColor(0xFFFFFF);
        button_->labelField().setFontSize(36);
        button_->setPosition((808 - 300) / 2.0, 540);
        addChild(button_);
        buttonSub_ = button_->on("triggered", [this] {
            counter_->setText("TAPS: " + std::to_string(++taps_));
            // Ends a pop still running from the previous tap; otherwise two tweens would set the
            // scale at once.
            eng::Juggler::main().removeTweens(counter_.get());
            counter_->setScale(1.3);
            eng::Juggler::main().tween(counter_, 0.4, "easeOutBack")->animate("scale", 1);
        });
    }

    // Advances each ball along its angle by speed times elapsed time: angle 0, speed 100 and dt
    // 0.02 add 2 to x.
    void move(eng::Stage& stage, double dt) {
        for (auto& s : sprites_) {
            auto& img = *s.image;
            img.setX(img.x() + std::cos(s.angle) * s.speed * dt);
            img.setY(img.y() + std::sin(s.angle) * s.speed * dt);
            // Pi minus the angle reverses the cosine and keeps the sine, so only horizontal travel
            // turns round; negating the angle does the same for vertical travel.
            if (img.x() < 0 || img.x() > stage.stageWidth()) s.angle = 3.14159265 - s.angle;
            if (img.y() < 0 || img.y() > stage.stageHeight()) s.angle = -s.angle;
            img.setRotation(img.rotation() + dt);
        }
    }

    std::vector<Sprite> sprites_;
    eng::Ref<eng::TextField> counter_;
    eng::Ref<eng::Button> button_;
    // Declared after the objects their handlers use, so they are destroyed before them.
    eng::Subscription frameSub_, buttonSub_;
    int taps_ = 0;
};

class SceneRoot : public eng::Root {
public:
    void onStage(eng::App& app, eng::Stage& stage) override {
        // Has to precede the scene, whose atlas is drawn from this font.
        eng::Fonts::registerTrueType("MainFrame", eng::Resources::get("MainFrame"));
        app.setupDisplay([&app, &stage] { app.setState(eng::make<EngineScene>(stage)); });
    }
};

}  // namespace

int main(int argc, char** argv) {
    eng::AppConfig config(800, 600);
    config.title = "Engine demo";
    config.identity.name = "engine-demo";
    return eng::runApp(argc, argv, config, [](eng::App&) { return eng::make<SceneRoot>(); });
}
