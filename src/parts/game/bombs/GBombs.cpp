/*
 * Creates enemy projectiles, moves them each frame, settles what they hit and reuses them. A
 * create call takes a spare or makes a new object, then puts it in a group for display and a list
 * for play; a laser waits in pending_ until its timer arms it. uPt tests bombs, missiles and armed
 * lasers against the paddle as it moves them, then missiles against shots and balls. A projectile
 * that ends is destroyed, dropped from its list and handed to keep, which makes it a spare.
 */
#include "parts/game/bombs/GBombs.h"

#include <algorithm>
#include <cmath>

#include "Config.h"
#include "events/Dispatch.h"
#include "events/GameEvents.h"
#include "logger/Log.h"
#include "parts/game/enemies/EnemyLooks.h"
#include "utils/Spares.h"

namespace {
constexpr double ZONE_ABOVE = 11, ZONE_BELOW = 27, ZONE_SIDE = 12;

template <class T>
void dropFrom(std::vector<eng::Ref<T>>& list, const eng::Ref<T>& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}
}  // namespace

GBombs::GBombs() {
    setTouchable(false);
    for (auto& g : groups_) {
        g = eng::make<eng::Container>();
        addChild(g);
    }
    // Lasers are made as they are fired (each draws its trail's name), but
    // the lists they pass through have room from the start.
    for (auto* list : {&lasers_, &spareBeams_, &spareBolts_}) list->reserve(kLasersAhead);
}

GBombs::~GBombs() = default;

bool GBombs::inPaddleZone(double px, double py, double padX) {
    return py >= Config::padY - ZONE_ABOVE && py <= Config::padY + ZONE_BELOW && inBeamZone(px, padX);
}

bool GBombs::inBeamZone(double beamX, double padX) {
    // A paddle 100 wide at padX 400 catches from 338 to 462, both ends included.
    const double half = Config::paddleWidth / 2.0;
    return beamX >= padX - half - ZONE_SIDE && beamX <= padX + half + ZONE_SIDE;
}

bool GBombs::hasLeftField(double py) { return py > Config::padTop + Config::GAME_H + EnBomb::BMB_RAD; }

void GBombs::createBomb() {
    eng::Ref<EnBomb> bomb = takeSpare(spareBombs_);
    if (bomb) bomb->relaunch();
    else bomb = eng::make<EnBomb>();
    bomb->setPosition(Config::bombTempX, Config::bombTempY);
    groups_[Bombs]->addChild(bomb);
    bombs_.push_back(bomb);
}

eng::Ref<eng::DisplayObject> GBombs::createLaser(const std::string& kind) {
    const bool big = kind == "big";
    eng::Ref<EnLaser> laser = takeSpare(big ? spareBeams_ : spareBolts_);
    if (laser) laser->relaunch();
    else laser = eng::make<EnLaser>(big ? "big" : "fire");
    laser->setPosition(Config::bombTempX, Config::bombTempY);
    groups_[laser->isBig() ? Beams : Bolts]->addChild(laser);
    Pending& p = pending_.emplace_back();
    p.laser = laser;
    EnLaser* raw = laser.get();
    // The timer is owned by its entry, which the layer owns: a reset or the
    // layer's end cancels it, so `this` is safe (and small enough to keep
    // the callback off the heap).
    p.timer = eng::ScopedTimer(eng::Timers::main().setTimeout(ARMING_MS, [this, raw] { arm(raw); }));
    return laser;
}

void GBombs::arm(EnLaser* laser) {
    // The raw pointer serves only as a key here. The entry keeps the laser alive, and lasers_
    // takes its own Ref before that entry goes.
    auto it =
        std::find_if(pending_.begin(), pending_.end(), [laser](const Pending& p) { return p.laser.get() == laser; });
    if (it == pending_.end()) return;
    lasers_.push_back(it->laser);
    pending_.erase(it);
}

eng::Ref<eng::DisplayObject> GBombs::createGuidedMissile() {
    eng::Ref<EnGuidedMissile> missile = takeSpare(spareMissiles_);
    if (missile) missile->relaunch();
    else missile = eng::make<EnGuidedMissile>();
    missile->setPosition(Config::bombTempX, Config::bombTempY);
    groups_[Missiles]->addChild(missile);
    missiles_.push_back(missile);
    return missile;
}

// item must be the caller's own Ref, not an element of list: dropFrom erases that element, and
// keep still needs the item afterwards.
template <class T>
void GBombs::paddleHit(std::vector<eng::Ref<T>>& list, const eng::Ref<T>& item) {
    if (Config::lives > 0) Config::lives -= 1;
    // The answer sets godmode, so one life at most goes per frame.
    events::raiseGame(this, gameevt::DisablePaddle);
    item->destroyItem();
    dropFrom(list, item);
    keep(item);
    enemylooks::playPlrCrashSnd();
}

// The bomb, guided missile and fire bolt rule after a move: the paddle,
// unless it is invulnerable, else the bottom of the field.
template <class T>
bool GBombs::fallingStep(std::vector<eng::Ref<T>>& list, const eng::Ref<T>& item, double padX) {
    // Under godmode the item is neither destroyed nor dropped, so it falls on through the paddle
    // and can still hit if godmode ends while it is in the zone.
    if (inPaddleZone(item->x(), item->y(), padX)) {
        if (!Config::godmode) paddleHit(list, item);
        return true;
    }
    if (hasLeftField(item->y())) {
        item->destroyItem();
        dropFrom(list, item);
        keep(item);
        return true;
    }
    return false;
}

void GBombs::uPt(double padX, const HitSources& hits) {
    // Going backwards, an erase at i shifts only items already moved. A paddle hit also raises an
    // event whose handlers may shorten the list, so i is tested again. The copied Ref keeps the
    // bomb alive once it is off the list.
    for (std::size_t i = bombs_.size(); i-- > 0;) {
        if (i >= bombs_.size()) continue;
        eng::Ref<EnBomb> bomb = bombs_[i];
        bomb->moveItem();
        fallingStep(bombs_, bomb, padX);
    }
    for (std::size_t i = missiles_.size(); i-- > 0;) {
        if (i >= missiles_.size()) continue;
        eng::Ref<EnGuidedMissile> m = missiles_[i];
        m->moveItem(padX);
        fallingStep(missiles_, m, padX);
    }
    for (std::size_t i = lasers_.size(); i-- > 0;) {
        if (i >= lasers_.size()) continue;
        eng::Ref<EnLaser> laser = lasers_[i];
        laser->moveItem();
        if (!laser->isBig()) {
            fallingStep(lasers_, laser, padX);
        } else if (laser->destroyed()) {
            // moveItem() may just have ended the beam by its frame count. This is tested before
            // the paddle, so that last frame takes no life.
            dropFrom(lasers_, laser);
            keep(laser);
        } else if (inBeamZone(laser->x(), padX) && !Config::godmode) {  // an invulnerable paddle passes unlogged
            logger::log("Hit by big laser");
            paddleHit(lasers_, laser);
        }
    }
    for (std::size_t i = missiles_.size(); i-- > 0;) {
        if (i >= missiles_.size()) continue;
        eng::Ref<EnGuidedMissile> m = missiles_[i];
        // Both tests run before either result is used, so a ball still bounces off a missile that
        // a shot destroys in the same frame.
        const bool shot = m->checkhitShot(hits);
        const bool ball = m->checkHitBall(hits.balls);
        if (!shot && !ball) continue;
        m->destroyItem();
        dropFrom(missiles_, m);
        keep(m);
        enemylooks::playEnCrashSnd();
    }
}

void GBombs::clearAll() {
    // The lists are emptied before anything is destroyed, so code reached from the destroy calls
    // finds no projectile in them.
    auto bombs = std::move(bombs_);
    auto lasers = std::move(lasers_);
    auto missiles = std::move(missiles_);
    bombs_.clear();
    lasers_.clear();
    missiles_.clear();
    // Lasers not yet armed join the others here, so they are ended and kept too.
    for (Pending& p : pending_) lasers.push_back(std::move(p.laser));
    pending_.clear();  // cancels the arming timers
    for (const auto& b : bombs) {
        b->destroyItem();
        keep(b);
    }
    for (const auto& l : lasers) {
        l->destroy();
        keep(l);
    }
    for (const auto& m : missiles) {
        m->destroyItem();
        keep(m);
    }
    // The projectiles took themselves out of their groups above, so the new spares are not among
    // the children removed here.
    for (auto& g : groups_) g->removeChildren(0, -1, true);
}

void GBombs::resetPt() { clearAll(); }

namespace {
// At least n spares, made by make(); the lists they pass through have room for them all.
template <class T, class Make>
void stock(std::vector<eng::Ref<T>>& spare, std::vector<eng::Ref<T>>& flying, eng::Container& group, std::size_t n,
           Make make) {
    // With 2 spares, 3 flying and n at 5, both lists get room for 10, so items can pass between
    // them without a new allocation.
    spare.reserve(spare.size() + flying.size() + n);
    flying.reserve(flying.size() + spare.size() + n);
    group.reserveChildren(std::size_t(group.numChildren()) + spare.size() + n);
    stockSpares(spare, n, make);
}
}  // namespace

void GBombs::prepare(const ProjectileCounts& n) {
    stock(spareBombs_, bombs_, *groups_[Bombs], n.bombs, [] { return eng::make<EnBomb>(false); });
    // With false the missile does not launch, so it makes no random draw until relaunch() sends
    // it.
    stock(spareMissiles_, missiles_, *groups_[Missiles], n.missiles, [] { return eng::make<EnGuidedMissile>(false); });
}

eng::Value GBombs::describe() const {
    eng::Value list = eng::Value::array();
    auto add = [&list](const eng::DisplayObject& o, const std::string& type) {
        list.push_back(eng::Value{{"x", o.x()}, {"y", o.y()}, {"type", type}});
    };
    for (const auto& b : bombs_) add(*b, "bomb");
    // Lasers still waiting to be armed are already on display, so they are listed as well.
    for (const auto& p : pending_) add(*p.laser, p.laser->type());
    for (const auto& l : lasers_)
        if (!l->destroyed()) add(*l, l->type());
    for (const auto& m : missiles_) add(*m, "guided");
    return list;
}

void GBombs::dispose() {
    // clearAll() fills the spare lists, so they are emptied after it.
    clearAll();
    spareBombs_.clear();
    spareMissiles_.clear();
    spareBeams_.clear();
    spareBolts_.clear();
    GBombsLayer::dispose();
}
