#pragma once
// An enemy laser: the laser gunner's vertical "big" beam, which stays where
// it was fired and counts its frames, or the fire gunner's falling "fire"
// bolt with its trail. Harmless until the layer arms it.
//
// The layer keeps a destroyed laser and launches it again as the next of its
// kind, so a holder keeps a Flight, which lapses when that flight ends.
#include <cstdint>
#include <string>

#include "engine/animation/Tween.h"
#include "engine/display/Container.h"
#include "engine/display/Quad.h"

class Laser;

class EnLaser : public eng::Container {
public:
    static constexpr double BMB_RAD = 12;
    static constexpr double FIRE_SPEED = 0.4;  // px per ms
    static constexpr std::uint32_t BIG_FRAMES = 150;
    static constexpr double LOOK_OFFSET = -13;

    explicit EnLaser(const std::string& type);
    ~EnLaser() override;

    const std::string& type() const { return type_; }
    bool destroyed() const { return destroyed_; }
    bool isBig() const { return big_; }
    std::uint32_t framesShown() const { return framesShown_; }
    // The "big" beam's look; null for a bolt and once destroyed.
    eng::Ref<Laser> beam() const { return destroyed_ ? nullptr : beam_; }
    // Flights so far, this one included.
    std::uint32_t launches() const { return launches_; }

    // One armed game frame.
    void moveItem();
    // Both end the laser; a second call does nothing.
    void destroyItem() { destroy(); }
    void destroy();
    // A destroyed laser flies again from the start, as a new one of its kind
    // (the same draws of the game's generator included).
    void relaunch();
    void dispose() override;

    // One flight of a laser: null once it ended, even when the laser flies again.
    class Flight {
    public:
        Flight() = default;
        explicit Flight(const eng::Ref<EnLaser>& laser) : laser_(laser), launch_(laser ? laser->launches_ : 0) {}
        eng::Ref<EnLaser> lock() const;
        void reset() { laser_.reset(); }

    private:
        eng::Weak<EnLaser> laser_;
        std::uint32_t launch_ = 0;
    };

private:
    void launch();
    void retire();
    void free();

    std::string type_;
    bool big_;
    eng::Ref<eng::Container> look_;
    eng::Ref<eng::Quad> bolt_;
    eng::Ref<Laser> beam_;
    eng::Ref<eng::Tween> grow_;
    std::string trailName_;
    std::uint32_t framesShown_ = 0, launches_ = 0;
    bool destroyed_ = false;
};
