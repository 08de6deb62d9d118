#pragma once
// The level map: a tall scrolling picture of space with one slot per level,
// the ship pointer on the current level, decorations, shooting stars and
// rockets. Tapping an unlocked slot walks the pointer there, zooms onto it
// and opens its popup; PLAY enters Home with that level, the close button
// Home without one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/State.h"
#include "engine/core/Value.h"
#include "engine/display/Image.h"
#include "engine/events/Subscription.h"
#include "engine/ui/Button.h"

class Currency;
class FloatingItem;
class LevelPopup;

class ParticlesManager;
class Slot;
class TovraClip;
namespace eng {
class ParticleSystem;
class ScrollContainer;
}  // namespace eng

class Map : public eng::State {
public:
    static constexpr int STAR_COUNT = 50;
    static constexpr const char* LEFT_ENGINE = "left_engine";
    static constexpr const char* RIGHT_ENGINE = "right_engine";

    Map();
    ~Map() override;

    void destroy() override;
    std::string stateName() const override { return "Map"; }
    void render(eng::Painter& painter) override;

    // The live map, if any (the driver's state and tests read it).
    static Map* current() { return current_; }
    // {scroll, maxScroll, pointerLevel, popupLevel, zoom}.
    eng::Value report() const;

    // What a tap on a slot does (ignored for locked slots).
    void chooseSlot(Slot& slot);
    void closePopup();

    double initialScale() const { return s0_; }
    double mapWidth() const { return mapW_; }
    double mapHeight() const { return mapH_; }
    double maxScroll() const { return maxScroll_; }
    eng::ScrollContainer& view() { return *view_; }
    eng::Container& mapContainer() { return *map_; }
    const std::vector<eng::Ref<Slot>>& slots() const { return slots_; }
    const eng::Ref<eng::Image>& pointer() const { return pointer_; }
    std::uint32_t pointerLevel() const { return pointerLvl_; }
    std::uint32_t goalLevel() const { return goal_; }
    const eng::Ref<LevelPopup>& popup() const { return popup_; }
    const eng::Ref<Currency>& stats() const { return stats_; }
    const eng::Ref<eng::Button>& closeButton() const { return close_; }
    std::size_t shootingStarCount() const { return shootingStars_.size(); }
    std::size_t rocketCount() const { return rockets_.size(); }
    const TovraClip& rocketAt(std::size_t i) const { return *rockets_[i].clip; }
    const std::vector<eng::Ref<FloatingItem>>& decorations() const { return items_; }

private:
    struct ShootingStar {
        eng::Ref<eng::ParticleSystem> system;
        double x, y, stepX, stepY;
        int kind;  // plain or fire
    };
    struct Rocket {
        eng::Ref<TovraClip> clip;
        int kind;  // which of the two looks
    };

    void buildPieces();
    void buildStars();
    void buildFlyers();
    void buildDecorations();
    void buildSlots();
    void buildPointer();
    void buildBars();

    void onFrame();
    bool piecesCoverStage(const eng::Painter& painter) const;
    static eng::Ref<eng::ParticleSystem> makeShootingStar(int kind);
    static eng::Ref<TovraClip> makeRocket(int kind);
    void spawnShootingStar();
    void spawnRocket();
    void moveShootingStars();
    void moveRockets();
    double spawnY() const;

    void walk();
    void zoomTo(double z);
    void openPopup(std::uint32_t level);
    void removePopup();
    std::optional<std::pair<double, double>> pointerSpot(std::uint32_t level) const;
    const Slot* slotOf(std::uint32_t level) const;

    static void enterHome(std::uint32_t level);

    static inline Map* current_ = nullptr;

    eng::Ref<eng::ScrollContainer> view_;
    eng::Ref<eng::Container> map_, starsLayer_;
    eng::Ref<ParticlesManager> particles_;
    eng::Ref<eng::Image> pointer_;
    eng::Ref<eng::Button> close_;
    eng::Ref<Currency> stats_;
    eng::Ref<LevelPopup> popup_, retiredPopup_;
    std::vector<eng::Ref<eng::Image>> pieces_;
    std::vector<eng::Ref<TovraClip>> stars_;
    std::vector<Rocket> rockets_;
    // Those that flew off, by kind, for the next ones: the map makes none in its frames.
    std::vector<eng::Ref<TovraClip>> spareRockets_[2];
    std::vector<eng::Ref<eng::ParticleSystem>> spareStars_[2];
    std::vector<eng::Ref<FloatingItem>> items_;
    std::vector<eng::Ref<Slot>> slots_;
    std::vector<eng::Subscription> slotSubs_;
    std::vector<ShootingStar> shootingStars_;

    double s0_ = 1, mapW_ = 0, mapH_ = 0, maxScroll_ = 0;
    std::uint32_t pointerLvl_ = 0, goal_ = 0;
    std::optional<std::uint32_t> chosen_;
    int starCounter_ = 10000, rocketCounter_ = 0;
    bool engines_ = false, destroyed_ = false;
    eng::Subscription frameSub_, closeSub_, gemSub_;
};
