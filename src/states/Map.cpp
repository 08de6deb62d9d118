/*
 * Builds a scrolling level map out of stacked pictures and runs it from two inputs: the frame
 * event and taps on slots. The constructor stacks the pieces first, since their measured size and
 * scale place everything added later. Each frame drives the engine particles and the passing stars
 * and rockets, which are taken from spare lists and put back when they leave the screen. A tap
 * sets the chosen and goal levels, from which the pointer walk, the zoom and the popup all follow;
 * closing the popup reverses the zoom. destroy() takes it all apart, and its order matters because
 * tweens, subscriptions and the shared particle manager reach beyond this object.
 */
#include "states/Map.h"

#include <cmath>
#include <numbers>

#include "Config.h"
#include "Main.h"
#include "User.h"
#include "am/Assets.h"
#include "am/Embed.h"
#include "display/Currency.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/app/App.h"
#include "engine/core/Random.h"
#include "engine/display/Painter.h"
#include "engine/display/Stage.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/ScrollContainer.h"
#include "events/ButtonNames.h"
#include "helpers/LevelsHolder.h"
#include "helpers/ParticlesManager.h"
#include "helpers/SoundManager.h"
#include "logger/Log.h"
#include "parts/menus/MenuShop.h"
#include "states/Home.h"
#include "states/map/FloatingItem.h"
#include "states/map/LevelPopup.h"
#include "states/map/MapLayout.h"
#include "states/map/MapLooks.h"
#include "states/map/Slot.h"
#include "utils/Spares.h"
#include "utils/TovraClip.h"
#include "utils/Utils.h"

namespace {
constexpr double ENGINE_GAP = 30, ENGINE_TIME = 0.1;
constexpr double WALK_TIME = 0.5, LEVEL_TIME = 0.3, TILT_DEG = 10;
constexpr double ZOOM_TIME = 1.0, SCROLL_TIME = 0.5;
constexpr double SHOOTING_STAR_TIME = 0.2;
// Left edge at which a flyer is retired. On a screen 800 wide, a rocket starting at 800 and moving
// 5 a frame reaches -100 after 180 frames.
constexpr double REMOVAL_X = -100;
constexpr double ROCKET_STEP_X = 5, ROCKET_ROTATION_DEG = 215;
constexpr double CLOSE_MARGIN = 10;
constexpr std::uint32_t CLIP_FPS = 10;
// The most of one kind in flight at once (stars cross the screen in up to
// 300 frames, rockets in 180, and one of each is sent 100 frames apart at
// the soonest): made with the map, so that its frames build none.
constexpr int STARS_IN_FLIGHT = 3, ROCKETS_IN_FLIGHT = 2;
constexpr const char* SHIP = "anims/ship/";

double radians(double deg) { return deg * std::numbers::pi / 180; }
double draw() { return eng::Random::game().next(); }
// Uniform in 1..n.
std::uint32_t randomFrame(std::uint32_t n) { return 1 + std::uint32_t(eng::Random::game().nextInt(int(n))); }
// Drawn afresh on every frame for shooting stars and rockets alike.
int spawnThreshold() { return int(draw() * 350) + 100; }

// The function-local static makes the registration happen once per process, however many maps are
// built. The reporter captures no map and asks Map::current() on each call, so it never holds on
// to a destroyed one; with no live map the "map" entry is not written.
void registerReporter() {
    static const bool done = [] {
        Main::addStateReporter([](eng::Value& v) {
            if (Map* m = Map::current()) v["map"] = m->report();
        });
        return true;
    }();
    (void)done;
}
}  // namespace

Map::Map() {
    current_ = this;
    registerReporter();
    view_ = eng::make<eng::ScrollContainer>(Utils::screenW(), Utils::screenH());
    view_->setVerticalScrollEnabled(true);
    addChild(view_);
    map_ = eng::make<eng::Container>();
    map_->setName("mapContainer");
    view_->content().addChild(map_);

    // Children are drawn in the order they are added, so the calls below also set the layers:
    // pieces, star layer, decorations, slots, particles, pointer. buildPieces() must come first
    // because stars, scale and scroll range all use mapW_, mapH_ and s0_.
    buildPieces();
    starsLayer_ = eng::make<eng::Container>();
    starsLayer_->setTouchable(false);
    map_->addChild(starsLayer_);
    buildStars();
    buildFlyers();

    map_->setScale(s0_);
    map_->setX(std::max(0.0, maplayout::centredX(Utils::screenW(), mapW_, s0_)));
    view_->setPaddingTop(-maplayout::PADDING_TOP);
    view_->setPaddingBottom(-maplayout::PADDING_BOTTOM);
    view_->setElasticity(maplayout::ELASTICITY);
    maxScroll_ = maplayout::maxScroll(mapH_ * s0_, Utils::screenH());
    // Opens at the lower end of the map, where piece 1 lies.
    view_->setVerticalScrollPosition(maxScroll_);

    buildDecorations();
    buildSlots();
    // Must be set before buildPointer(), which adds the engine systems to it and also looks up its
    // place in slots_.
    particles_ = ParticlesManager::instanceRef();
    map_->addChild(particles_);
    buildPointer();
    frameSub_ = on("enterFrame", [this] { onFrame(); });
    buildBars();
}

Map::~Map() {
    // A newer map may already have registered itself, so only the map that is still current clears
    // the pointer.
    if (current_ == this) current_ = nullptr;
}

void Map::buildPieces() {
    double y = 0, prevH = 0;
    bool first = true;
    // Pieces are stacked from the top down, 6 first and 1 last. A missing one leaves y and prevH
    // untouched, so the next piece moves up into its place instead of leaving a hole.
    for (int n = 6; n >= 1; --n) {
        auto tex = Assets::getTexture("part" + std::to_string(n));
        if (!tex) {
            logger::error("map piece missing: part" + std::to_string(n));
            continue;
        }
        auto piece = eng::make<eng::Image>(tex);
        // Rounding down keeps each piece on a whole pixel: after a piece at 0 that is 1000.5 high,
        // the next starts at 999.
        if (!first) y = std::floor(y + prevH) - 1;  // one pixel of overlap
        first = false;
        piece->setY(y);
        prevH = piece->height();
        map_->addChild(piece);
        pieces_.push_back(piece);
        // The scale is fitted to the width of the bottom piece; if that picture is missing, s0_
        // keeps its default of 1.
        if (n == 1) s0_ = maplayout::initialScale(Utils::screenW(), Utils::screenH(), piece->width());
    }
    // Measured in the map's own space, so the size is unscaled and has to be multiplied by s0_ for
    // screen sizes. Only the pieces are in the container yet; measuring later would let other
    // children stretch the result.
    const eng::Rect b = map_->getBounds(map_.get());
    mapW_ = b.width, mapH_ = b.height;
}

void Map::buildStars() {
    auto frames = Assets::getTextures("anims/star");
    if (frames.empty()) return;
    for (int i = 0; i < STAR_COUNT; ++i) {
        auto star = TovraClip::create(frames, CLIP_FPS);
        // Scales run from 0.3 up to 1.3, and positions keep 50 units away from the map's edges.
        star->setScale(0.3 + draw() * 1);
        star->setX(50 + (mapW_ - 100) * draw());
        star->setY(50 + (mapH_ - 100) * draw());
        // A random starting frame keeps the clips from running in step.
        star->playAtFrame(randomFrame(star->totalFrames));
        starsLayer_->addChild(star);
        stars_.push_back(star);
    }
}

void Map::buildFlyers() {
    for (int kind = 0; kind < 2; ++kind) {
        for (int i = 0; i < STARS_IN_FLIGHT; ++i)
            if (auto star = makeShootingStar(kind)) spareStars_[kind].push_back(star);
        for (int i = 0; i < ROCKETS_IN_FLIGHT; ++i)
            if (auto rocket = makeRocket(kind)) spareRockets_[kind].push_back(rocket);
    }
    shootingStars_.reserve(2 * STARS_IN_FLIGHT);
    rockets_.reserve(2 * ROCKETS_IN_FLIGHT);
}

void Map::buildDecorations() {
    for (const MapItemVO& vo : Config::MAP_ITEMS) {
        auto frames = Assets::getTextures(vo.type);
        if (frames.empty()) {
            logger::error("map decoration without pictures: " + vo.type);
            continue;
        }
        auto item = FloatingItem::create(frames, 0.1, 5);
        item->setPosition(vo.x, vo.y);
        item->setScale(vo.scale);
        // Only the ship's clip is started here; other kinds are just shown.
        if (vo.type == SHIP) item->play();
        map_->addChild(item);
        item->show();
        items_.push_back(item);
    }
}

void Map::buildSlots() {
    const auto& vos = Config::MAP_SLOTS;
    for (std::size_t i = 0; i < vos.size(); ++i) {
        // Unlocking goes by index and the walk by id: the two agree only
        // while the ids run 1, 2, 3... in order.
        if (vos[i].id != i + 1)
            logger::error("map slot " + std::to_string(i) + " has id " + std::to_string(vos[i].id) +
                          ": slots are unlocked by their place in the list");
        auto slot = eng::make<Slot>(vos[i]);
        // The unlock test takes the zero-based place in the list, so the slot with id 1 is tested
        // as 0.
        if (!maplayout::slotUnlocked(i, Config::UNLOCK_ALL_LVLS)) slot->lock();
        // The handler holds a plain pointer to the slot. That holds because slots_ keeps the slot
        // alive and destroy() drops these subscriptions before it releases the slots.
        slotSubs_.push_back(slot->on("triggered", [this, s = slot.get()] { chooseSlot(*s); }));
        map_->addChild(slot);
        slots_.push_back(slot);
    }
}

void Map::buildPointer() {
    // The clamped level is written back to User, so other readers of currentLevel see the
    // corrected value too.
    User::currentLevel = maplayout::clampLevel(User::currentLevel, LevelsHolder::totalLevels());
    pointerLvl_ = goal_ = User::currentLevel;
    auto spot = pointerSpot(pointerLvl_);
    auto tex = Assets::getTexture("paddleNormal");
    // No slot for the level (or no picture): the map shows without the pointer.
    if (!spot || !tex) return;
    pointer_ = eng::make<eng::Image>(tex);
    pointer_->setName("mapPointer");
    // With the pivot in the middle, position means the picture's centre, which is what
    // pointerSpot() returns.
    pointer_->setPivot(pointer_->width() / 2, pointer_->height() / 2);
    pointer_->setPosition(spot->first, spot->second);
    pointer_->setTouchable(false);
    maplooks::glow(*pointer_, 0x00FFFF);
    map_->addChild(pointer_);
    const std::string pex = Embed::text(Embed::PADDLE_PEX);
    auto ptex = Embed::texture(Embed::PADDLE_TEX);
    // engines_ is true only if both systems were added; onFrame() and destroy() touch neither
    // otherwise.
    engines_ = particles_->add(LEFT_ENGINE, pex, ptex) && particles_->add(RIGHT_ENGINE, pex, ptex);
}

void Map::buildBars() {
    close_ = eng::make<eng::Button>(Assets::getTexture("buttons/x"));
    close_->setName(btn::MapClose);
    close_->setPosition(Utils::screenW() - close_->width() - CLOSE_MARGIN, CLOSE_MARGIN);
    closeSub_ = close_->on("triggered", [] { enterHome(0); });
    // Added to the state itself and not to the scrolled container, so the bars stay put while the
    // map scrolls and zooms.
    addChild(close_);
    stats_ = eng::make<Currency>(true, false);
    stats_->position();
    gemSub_ = stats_->on(Currency::GEMS_SHOP, [this] { MenuShop::openGemShop(*this, stats_); });
    addChild(stats_);
}

const Slot* Map::slotOf(std::uint32_t level) const {
    // Config::MAP_SLOTS and slots_ share their indices. The size check covers the times when
    // slots_ is shorter than the list, as after destroy() has emptied it.
    auto i = maplayout::slotIndexOf(Config::MAP_SLOTS, level);
    return i && *i < slots_.size() ? slots_[*i].get() : nullptr;
}

std::optional<std::pair<double, double>> Map::pointerSpot(std::uint32_t level) const {
    const Slot* s = slotOf(level);
    if (!s) return std::nullopt;
    // The slot's centre, raised by POINTER_OFFSET: a 40 by 40 slot at (100, 200) gives (120, 220 -
    // POINTER_OFFSET).
    return std::pair{s->x() + s->width() / 2, s->y() - maplayout::POINTER_OFFSET + s->height() / 2};
}

// ---- frame loop ----

void Map::render(eng::Painter& painter) {
    // The pieces over the whole screen hide the app's background beneath.
    if (piecesCoverStage(painter)) painter.hideAllBefore();
    eng::State::render(painter);
}

// Opaque pieces at full alpha that, from the top down, leave no gap on the
// screen. Checked as drawn: a scroll or zoom this frame is already in.
bool Map::piecesCoverStage(const eng::Painter& painter) const {
    const eng::Stage* st = stage();
    if (!st || painter.alpha() < 1 || painter.blendMode() == eng::BlendMode::Add) return false;
    const auto shownWhole = [](const eng::DisplayObject& o) { return o.visible() && o.alpha() >= 1 && !o.filter(); };
    for (const eng::DisplayObject* o = map_.get(); o && o != this; o = o->parent())
        if (!shownWhole(*o)) return false;
    // The lower edge of what is covered so far, counted from the top of the screen. With a screen
    // 600 high and pieces spanning -200 to 300 and 299 to 800, it goes 0, 300, 800 and the screen
    // is covered. A piece that fails the test leaves reach where it was, so those below it start
    // too low to count.
    double reach = 0;
    for (const eng::Ref<eng::Image>& piece : pieces_) {
        const bool opaque = shownWhole(*piece) && piece->texture() && piece->texture()->isOpaque();
        const eng::Rect b = piece->getBounds(st);
        if (opaque && b.x <= 0 && b.right() >= st->stageWidth() && b.y <= reach && b.bottom() > reach)
            reach = b.bottom();
    }
    return reach >= st->stageHeight();
}

void Map::onFrame() {
    // A popup closed by its own button was only set aside by removePopup(); by this frame its
    // handler has returned and it can be disposed.
    if (retiredPopup_) {
        retiredPopup_->dispose();
        retiredPopup_.reset();
    }
    if (engines_ && pointer_) {
        // Restarted on every frame at the pointer's present place, so the engines follow it along
        // its walk.
        particles_->start(LEFT_ENGINE, pointer_->x() - ENGINE_GAP, pointer_->y(), ENGINE_TIME);
        particles_->start(RIGHT_ENGINE, pointer_->x() + ENGINE_GAP, pointer_->y(), ENGINE_TIME);
    }
    // The threshold is drawn anew each frame, so the chance grows with the wait: at a count of 100
    // only 1 draw in 350 sends a star, at 275 about half do, and by 449 it is certain.
    // starCounter_ starts at 10000, so the first frame sends one at once, while the first rocket
    // has to wait.
    if (++starCounter_ >= spawnThreshold()) {
        starCounter_ = 0;
        spawnShootingStar();
    }
    if (++rocketCounter_ >= spawnThreshold()) {
        rocketCounter_ = 0;
        spawnRocket();
    }
    moveShootingStars();
    moveRockets();
    if (view_->verticalScrollPosition() > maxScroll_ + maplayout::PADDING_BOTTOM)
        view_->setVerticalScrollPosition(maxScroll_);
}

// The range grows with the scroll position, so a flyer may start above the visible part and drift
// down into it.
double Map::spawnY() const { return draw() * (Utils::screenH() + view_->verticalScrollPosition()); }

eng::Ref<eng::ParticleSystem> Map::makeShootingStar(int kind) {
    const bool plain = kind == 0;
    return eng::ParticleSystem::fromXml(Embed::text(plain ? Embed::SHOUTING_STAR_PEX : Embed::SHOUTING_STAR_FIRE_PEX),
                                        Embed::texture(plain ? Embed::PADDLE_TEX : Embed::FIREBALL_TEX));
}

eng::Ref<TovraClip> Map::makeRocket(int kind) {
    auto frames = Assets::getTextures(kind == 0 ? "anims/rocket1/" : "anims/rocket2/");
    return frames.empty() ? nullptr : TovraClip::create(frames, CLIP_FPS);
}

void Map::spawnShootingStar() {
    const bool plain = draw() < 0.5;
    const int kind = plain ? 0 : 1;
    eng::Ref<eng::ParticleSystem> ps = takeSpare(spareStars_[kind]);
    // When no spare is left a new system is made; it joins the spares once it has flown off, so
    // the list can grow past its initial size.
    if (!ps) ps = makeShootingStar(kind);
    if (!ps) return;
    eng::Juggler::main().add(ps);
    starsLayer_->addChild(ps);
    const double y = spawnY();
    const double stepX = 3 + draw() * 5;
    const double stepY = 3 + draw() * 5;
    shootingStars_.push_back({ps, Utils::screenW(), y, stepX, stepY, kind});
}

void Map::spawnRocket() {
    const int kind = draw() < 0.5 ? 0 : 1;
    eng::Ref<TovraClip> rocket = takeSpare(spareRockets_[kind]);
    const double y = spawnY();
    // A spare was stopped wherever its animation stood, so it is rewound before reuse.
    if (rocket) rocket->setCurrentFrame(0);
    else rocket = makeRocket(kind);
    if (!rocket) return;
    rocket->setPosition(Utils::screenW(), y);
    rocket->setRotation(radians(ROCKET_ROTATION_DEG));
    rocket->play();
    starsLayer_->addChild(rocket);
    rockets_.push_back({rocket, kind});
}

void Map::moveShootingStars() {
    const double ratio = Utils::screenH() / Utils::screenW();
    // The predicate also moves each star, which works because std::erase_if calls it exactly once
    // per element. With a ratio of 0.75, a stepY of 4 lowers the star by 3 a frame.
    std::erase_if(shootingStars_, [&](ShootingStar& s) {
        s.x -= s.stepX;
        s.y += s.stepY * ratio;
        s.system->setEmitterX(s.x);
        s.system->setEmitterY(s.y);
        s.system->start(SHOOTING_STAR_TIME);
        if (s.x > REMOVAL_X) return false;
        s.system->stop(true);
        eng::Juggler::main().remove(s.system.get());
        // Detached without disposing, since the same system is flown again from the spare list.
        s.system->removeFromParent();
        spareStars_[s.kind].push_back(s.system);
        return true;
    });
}

void Map::moveRockets() {
    std::erase_if(rockets_, [this](const Rocket& rocket) {
        TovraClip& r = *rocket.clip;
        r.setX(r.x() - ROCKET_STEP_X);
        r.setY(r.y() + 2 + draw() * 4);
        if (r.x() > REMOVAL_X) return false;
        r.stop();
        r.removeFromParent();
        spareRockets_[rocket.kind].push_back(rocket.clip);
        return true;
    });
}

// ---- choosing a level ----

void Map::chooseSlot(Slot& slot) {
    if (slot.isLocked() || destroyed_) return;
    // A second tap on the slot whose popup is open changes nothing. After closing, chosen_ still
    // holds the id but popup_ is empty, so the same slot can be opened again.
    if (chosen_ == slot.id() && popup_) return;
    stats_->setVisible(false);
    // The popup's own close button stands in the same corner.
    if (close_) close_->setVisible(false);
    SoundManager::playClickSnd();
    // Both are set before the calls below: walk() heads for goal_, and zoomTo() looks up the slot
    // of chosen_.
    chosen_ = slot.id();
    goal_ = slot.id();
    walk();
    zoomTo(maplayout::chosenZoom(s0_));
    openPopup(slot.id());
}

// Walks one level per call and calls itself again when the step's tween completes, so going from 2
// to 5 passes 3 and 4. pointerLvl_ already names the level being approached, and a goal changed on
// the way is picked up at the next step.
void Map::walk() {
    if (!pointer_) return;
    auto& j = eng::Juggler::main();
    // This takes effect only on arrival, setting the pointer upright; if a step remains, the
    // removal below discards it.
    j.tween(pointer_, LEVEL_TIME, "linear")->rotateTo(0);
    if (pointerLvl_ == goal_) return;
    j.removeTweens(pointer_.get());
    pointerLvl_ += goal_ > pointerLvl_ ? 1 : -1;
    auto spot = pointerSpot(pointerLvl_);
    if (!spot) {
        walk();  // a level the map has no slot for: step over it
        return;
    }
    auto t = j.tween(pointer_, WALK_TIME, "linear");
    t->moveTo(spot->first, spot->second);
    t->rotateTo(radians(pointer_->x() < spot->first ? TILT_DEG : -TILT_DEG));
    t->onComplete = [this] { walk(); };
}

void Map::zoomTo(double z) {
    const Slot* s = chosen_ ? slotOf(*chosen_) : nullptr;
    if (!s) return;
    view_->setVerticalScrollEnabled(false);
    const maplayout::ZoomInput in{s->x(), s->y(), s->width(),       s->height(),      mapW_,
                                  mapH_,  s0_,    Utils::screenW(), Utils::screenH(), maxScroll_};
    const maplayout::Zoom target = maplayout::zoomTarget(in, z);
    view_->scrollToPosition(target.scroll, SCROLL_TIME);
    // An exact comparison is enough because closePopup() passes s0_ itself. At any other zoom,
    // scrolling by hand stays off until the popup closes.
    if (z == s0_) view_->setVerticalScrollEnabled(true);
    auto& j = eng::Juggler::main();
    // Dropping the running zoom lets a close during the zoom-in turn back from wherever the map
    // has got to.
    j.removeTweens(map_.get());
    auto t = j.tween(map_, ZOOM_TIME);
    t->moveTo(target.x, target.y);
    t->scaleTo(z);
}

void Map::openPopup(std::uint32_t level) {
    // Tapping another slot while a popup is open replaces the popup, so there is one at a time.
    removePopup();
    popup_ = eng::make<LevelPopup>(level);
    // The level is captured by value and enterHome() is static, so this handler does not need the
    // map.
    popup_->onPlay = [level] { enterHome(level); };
    popup_->onClose = [this] { closePopup(); };
    addChild(popup_);
    popup_->open(Utils::screenW());
}

void Map::removePopup() {
    if (!popup_) return;
    popup_->destroy();
    popup_->removeFromParent();
    // Its close button may be mid-tap: released on the next frame.
    if (retiredPopup_) retiredPopup_->dispose();
    retiredPopup_ = std::move(popup_);
}

void Map::closePopup() {
    if (!popup_) return;
    stats_->setVisible(true);
    if (close_) close_->setVisible(true);
    // zoomTo() returns early when the chosen level has no slot, so scrolling is given back here as
    // well.
    view_->setVerticalScrollEnabled(true);
    removePopup();
    zoomTo(s0_);
}

void Map::enterHome(std::uint32_t level) {
    // Cleared before Home is constructed below, so that Home is built with the flag already off.
    Config::CHALLENGE_MODE = false;
    // The app switches at the end of the frame, after this handler returns.
    if (eng::App* app = eng::App::current()) app->setState(eng::make<Home>(level));
}

eng::Value Map::report() const {
    eng::Value v;
    v["scroll"] = view_->verticalScrollPosition();
    v["maxScroll"] = maxScroll_;
    v["pointerLevel"] = pointerLvl_;
    v["popupLevel"] = popup_ ? eng::Value(popup_->level()) : eng::Value(nullptr);
    v["zoom"] = map_->scaleX();
    return v;
}

// ---- leaving ----

void Map::destroy() {
    if (destroyed_) return;
    // Set first, so that a repeated call does nothing and chooseSlot() ignores taps from here on.
    destroyed_ = true;
    auto& j = eng::Juggler::main();
    // The walk's completion handler captures this map, so its tween must not outlive it.
    if (pointer_) j.removeTweens(pointer_.get());
    j.removeTweens(map_.get());
    j.removeTweens(view_.get());
    frameSub_.reset();
    closeSub_.reset();
    gemSub_.reset();
    stats_->destroy();
    removePopup();
    // The frame subscription is gone and no later frame will release the popup, so it is disposed
    // here.
    if (retiredPopup_) {
        retiredPopup_->dispose();
        retiredPopup_.reset();
    }
    if (engines_) {
        particles_->disposeSystem(LEFT_ENGINE);
        particles_->disposeSystem(RIGHT_ENGINE);
    }
    // The particle manager is a shared instance. It has to be taken out before removeChildren()
    // below disposes whatever is still attached.
    map_->removeChild(particles_);
    slotSubs_.clear();
    for (auto& s : slots_) {
        s->setTouchable(false);
        s->removeFromParent(true);
    }
    for (auto& item : items_) {
        item->destroy();
        item->removeFromParent(true);
    }
    for (auto& s : shootingStars_) {
        s.system->stop(true);
        j.remove(s.system.get());
        s.system->removeFromParent(true);
    }
    for (auto& r : rockets_) r.clip->removeFromParent(true);
    // Spares have no parent, so removing the children would not reach them; they are disposed one
    // by one.
    for (auto& spare : spareRockets_) {
        for (auto& r : spare) r->dispose();
        spare.clear();
    }
    for (auto& spare : spareStars_) {
        for (auto& s : spare) s->dispose();
        spare.clear();
    }
    for (auto& s : stars_) s->removeFromParent(true);
    slots_.clear();
    items_.clear();
    shootingStars_.clear();
    rockets_.clear();
    stars_.clear();
    removeChildren(0, -1, true);
    if (current_ == this) current_ = nullptr;
}
