#pragma once
// The heaviest boss level at its busiest, with the shipped atlases: level 70
// (three enemies besides the boss, the laser gunner among them: the most of
// levels 60 to 70, with 69), its enemy list grown to ten with the boss, three
// fireballs, thirty enemy projectiles and four explosions; the fireball
// trails alone keep about 400 particles alive.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include "Config.h"
#include "Main.h"
#include "am/Assets.h"
#include "am/AssetsLoader.h"
#include "engine/app/App.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "engine/particles/ParticleSystem.h"
#include "helpers/AssetsHolder.h"
#include "helpers/LevelsHolder.h"
#include "helpers/ParticlesManager.h"
#include "parts/game/GameLinks.h"
#include "parts/game/GameMain.h"
#include "parts/game/NbxGame.h"
#include "parts/game/bombs/GBombs.h"
#include "parts/game/enemies/GEnemies.h"

namespace busy {

constexpr std::uint32_t LEVEL = 70;
constexpr double FRAME_S = 1.0 / 60;
constexpr std::size_t PROJECTILES = 30, EXPLOSIONS = 4;
// Below this many blocks the level is started again before fireballs clear it.
constexpr std::size_t MIN_BLOCKS = 15;
// Six more enemies, one of each kind the level lacks: ten with its own three and the boss.
constexpr const char* EXTRA_ENEMIES =
    "<Enemy_1 x=\"150\" y=\"520\"/><Enemy_2 x=\"300\" y=\"540\"/><Enemy_3 x=\"200\" y=\"40\"/>"
    "<Enemy_4 x=\"250\" y=\"450\"/><Enemy_5 x=\"650\" y=\"300\"/><Enemy_8 x=\"200\" y=\"90\"/>";

inline std::optional<std::string> levelFile(const std::string& name) {
    if (!eng::Resources::has(name)) return std::nullopt;
    std::string text = eng::Resources::text(name);
    if (name == "Lvl" + std::to_string(LEVEL)) {
        const auto end = text.find("</Enemies>");
        if (end != std::string::npos) text.insert(end, EXTRA_ENEMIES);
    }
    return text;
}

class BusyBossLevel {
public:
    BusyBossLevel() : data_(std::filesystem::temp_directory_path() / ("nimbrax-bench-" + std::to_string(::getpid()))) {
        eng::Options o;
        o.headless = true;
        o.assetsDir = NIMBRAX_APP_DIR;
        o.dataDir = data_.string();
        app_ = std::make_unique<eng::App>(Main::appConfig(), o);
        if (!app_->init() || !LevelsHolder::setLevels(levelFile)) return;
        eng::Random::game().seed(7);
        Config::init();
        NbxGame::layOut(app_->stage().stageWidth(), app_->stage().stageHeight());
        if (!loadAtlases()) return;
        addBackground();
        links::setCurrentLevel(LEVEL);
        GameMain::Setup setup;
        setup.loadAtlases = false;  // loaded above, as the game does behind its loading screen
        game_ = eng::make<GameMain>(setup);
        app_->stage().addChild(game_);
        if (!game_->built()) return;
        startBusy();
        // The last frames drawn, as the app draws every frame of play: what
        // a first drawing sets up is not what a frame of play costs.
        for (int i = 0; i < 3; ++i) {
            app_->runFrame();
            app_->presentIfChanged();
        }
        ready_ = true;
    }

    ~BusyBossLevel() {
        if (game_) game_->destroy();
        game_.reset();
        app_.reset();
        LevelsHolder::clear();
        std::filesystem::remove_all(data_);
    }

    bool ready() const { return ready_; }
    eng::App& app() { return *app_; }
    GameMain& game() { return *game_; }

    // One frame of the app with the game's own update held back, so that a
    // caller can time that update alone.
    void runFrameWithoutUpdate() {
        Config::gRun = false;
        app_->runFrame();
        Config::gRun = true;
    }

    // Back to the busy load: called every few frames.
    void topUp() {
        Config::paddleWidth = 4000;  // the paddle catches every ball
        Config::godmode = true;      // projectiles pass the paddle and fall on
        if (!Config::gRun || game_->blocks()->blocks().size() < MIN_BLOCKS || game_->balls()->count() < 3) {
            startBusy();
            return;
        }
        auto* bombs = dynamic_cast<GBombs*>(game_->layers.bombs.get());
        std::size_t n = projectiles(*bombs);
        for (; n < PROJECTILES; ++n, ++spawned_) {
            const std::size_t k = spawned_;
            Config::bombTempX = static_cast<std::int32_t>(60 + (k * 137) % 700);
            Config::bombTempY = static_cast<std::int32_t>(420 + (k * 53) % 300);
            // Half bombs, a third guided missiles, the rest fire bolts and one beam.
            switch (k % 6) {
                case 1:
                case 3: bombs->createGuidedMissile(); break;
                case 5: bombs->createLaser(bigBeams(*bombs) == 0 ? "big" : "fire"); break;
                default: bombs->createBomb(); break;
            }
        }
        for (std::size_t k = game_->layers.explosions->explosionCount(); k < EXPLOSIONS; ++k) {
            Config::exploTempID = 1;
            Config::exploTempPoint = {150 + 160.0 * double(k), 900};
            game_->layers.explosions->createExplosion();
        }
    }

    std::size_t enemies() const { return dynamic_cast<GEnemies&>(*game_->layers.enemies).enemies().size(); }

    static int particles() {
        int n = 0;
        auto& layer = ParticlesManager::getInstance();
        for (int i = 0; i < layer.numChildren(); ++i) {
            if (auto* p = dynamic_cast<eng::ParticleSystem*>(layer.getChildAt(i).get())) n += p->numParticles();
        }
        return n;
    }

private:
    bool loadAtlases() {
        AssetsLoader::init(app_->config().assetScale);
        bool done = false;
        AssetsLoader::loadGame([&done] { done = true; });
        for (int i = 0; i < 3000 && !done; ++i) app_->runFrame();
        if (done) AssetsHolder::initAssets();
        return done && Assets::getTexture("mainSheet/ball_normal");
    }

    // The application's own background under the game, as the start-up leaves it.
    void addBackground() {
        eng::Ref<eng::Texture> tex = Assets::getTexture("Background");
        if (!tex) return;
        auto bg = eng::make<eng::Image>(tex);
        const double scale = app_->stage().stageHeight() / tex->height();
        bg->setScale(scale);
        bg->setX((app_->stage().stageWidth() - tex->width() * scale) / 2);
        app_->stage().addChildAt(bg, 0);
    }

    // The level from its start: three free fireballs, then the boss's spawn.
    void startBusy() {
        game_->startLevel();
        // The load below keeps more projectiles flying than the level's own
        // enemies fire: their pieces are made ahead as the level's are.
        if (auto* bombs = dynamic_cast<GBombs*>(game_->layers.bombs.get())) bombs->prepare({PROJECTILES, PROJECTILES});
        Config::lives = 1000;
        game_->balls()->activateBallsBonus();
        game_->balls()->tryReleaseBalls(game_->paddle()->x());
        game_->balls()->activateFireballs();
        for (int i = 0; i < 130; ++i) {
            if (i % 10 == 0) topUp();
            app_->runFrame();
        }
    }

    static std::size_t projectiles(const GBombs& b) {
        return b.bombs().size() + b.missiles().size() + b.armedLasers().size() + b.pendingLasers();
    }
    static std::size_t bigBeams(const GBombs& b) {
        std::size_t n = 0;
        for (const auto& l : b.armedLasers()) n += l->isBig() && !l->destroyed();
        return n + (b.pendingLasers() > 0);
    }

    std::filesystem::path data_;
    std::unique_ptr<eng::App> app_;
    eng::Ref<GameMain> game_;
    std::size_t spawned_ = 0;
    bool ready_ = false;
};

// One world for the whole run: the engine's texture caches outlive an app,
// so a second app in the same process would draw with stale ones.
inline BusyBossLevel& busyLevel() {
    static auto level = std::make_unique<BusyBossLevel>();
    return *level;
}

}  // namespace busy
