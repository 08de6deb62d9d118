#pragma once
// An enemy laser: the laser gunner's vertical "big" beam, which stays where
// it was fired and counts its frames, or the fire gunner's falling "fire"
// bolt with its trail. Harmless until the layer arms it.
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
    bool isBig() const { return type_ == "big"; }
    std::uint32_t framesShown() const { return framesShown_; }
    // The "big" beam's look; null for a bolt and once destroyed.
    const eng::Ref<Laser>& beam() const { return beam_; }

    // One armed game frame.
    void moveItem();
    // Both end the laser; a second call does nothing.
    void destroyItem() { destroy(); }
    void destroy();
    void dispose() override;

private:
    void release();

    std::string type_;
    eng::Ref<eng::Container> look_;
    eng::Ref<eng::Quad> bolt_;
    eng::Ref<Laser> beam_;
    eng::Ref<eng::Tween> grow_;
    std::string trailName_;
    std::uint32_t framesShown_ = 0;
    bool destroyed_ = false;
};
