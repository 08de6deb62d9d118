// The enemy and projectile layers' share of a frame on the busiest boss
// level: ten enemies (the boss among them), thirty projectiles, three balls.
#include <benchmark/benchmark.h>

#include "Config.h"
#include "engine/animation/Juggler.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Stage.h"
#include "engine/display/Texture.h"
#include "parts/game/GameLinks.h"
#include "parts/game/balls/GBall.h"
#include "parts/game/bombs/GBombs.h"
#include "parts/game/enemies/DrBrain.h"
#include "parts/game/enemies/EnemyLooks.h"
#include "parts/game/enemies/GEnemies.h"
#include "parts/game/explosions/GExplosions.h"
#include "parts/game/shots/GShots.h"

namespace {

// The two measured layers on a bare stage, without GameMain: the constructor writes the Config
// globals itself, adds the enemies and balls and fills the projectiles. Google Benchmark may call
// the benchmark function several times, each call with a new Busy, so the destructor must empty
// what is global.
struct Busy {
    eng::Ref<eng::Stage> stage = eng::make<eng::Stage>(808, 1152);
    eng::Ref<GEnemies> enemies = eng::make<GEnemies>();
    eng::Ref<GBombs> bombs = eng::make<GBombs>();
    // No player shots or explosions fly in this benchmark: empty layers.
    eng::Ref<GShots> shots = eng::make<GShots>();
    eng::Ref<GExplosions> explosions = eng::make<GExplosions>();
    std::vector<eng::Ref<GBall>> balls;

    Busy() {
        Config::stageW = 808;
        Config::stageH = 1152;
        Config::padLeft = 20;
        Config::topBorder = 96;
        Config::padOffY = 180;
        // Equals stageH - padOffY (1152 - 180); change the three together.
        Config::padY = 972;
        Config::paddleWidth = 100;
        Config::godmode = true;  // projectiles pass the paddle: the layer keeps its load
        Config::fDf = 1000.0 / 60.0;
        Config::bSpd = 0.6;
        Config::spdSlowVal = 1;
        links::setCurrentLevel(70);
        stage->addChild(bombs);
        stage->addChild(enemies);
        const std::int32_t kinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        int i = 0;
        // The enemies stand 70 apart, from x = 40 for the first to x = 600 for the ninth.
        for (std::int32_t k : kinds) enemies->addEnemy(GEnemies::createEnemy(k), 40 + 70 * i++, 150);
        enemies->addEnemy(eng::make<DrBrain>(7), 100, 200);
        for (const auto& e : enemies->enemies()) e->activateEnm();
        Config::ballsVec.clear();
        for (int b = 0; b < 3; ++b) {
            auto ball = eng::make<GBall>(false, 200 + 150 * b, 700);
            ball->setBRot(-1.2 + b * 0.3);
            // Each ball is in both lists: the benchmark moves them through balls, while the hit
            // tests are given Config::ballsVec.
            balls.push_back(ball);
            Config::ballsVec.push_back(ball);
        }
        refill();
    }

    // Brings the projectiles back to 30. Lasers still pending count too, or they would be ordered
    // a second time.
    void refill() {
        int n = static_cast<int>(bombs->bombs().size() + bombs->missiles().size() + bombs->armedLasers().size() +
                                 bombs->pendingLasers());
        // k starts from 0 at each call, so an empty layer gets ten of each kind, while one with 28
        // left gets a bomb at (60, 120) and a guided missile at (97, 173).
        for (int k = 0; n < 30; ++n, ++k) {
            Config::bombTempX = 60 + (k * 37) % 700;
            Config::bombTempY = 120 + (k * 53) % 300;
            switch (k % 3) {
                case 0: bombs->createBomb(); break;
                case 1: bombs->createGuidedMissile(); break;
                default: bombs->createLaser("fire"); break;
            }
        }
    }

    ~Busy() {
        enemies->removeFromParent(true);
        bombs->removeFromParent(true);
        Config::ballsVec.clear();
        eng::Juggler::main().purge();
    }
};

// Answers every name with the same twelve 8 by 8 textures, made once, so that no atlas has to be
// loaded.
enemylooks::Textures frames(const std::string&) {
    static enemylooks::Textures list = [] {
        enemylooks::Textures out;
        for (int i = 0; i < 12; ++i) out.push_back(eng::Texture::fromBitmap(eng::Bitmap(8, 8), 1));
        return out;
    }();
    return list;
}

void BM_EnemyLayersBusiestFrame(benchmark::State& state) {
    // Set before Busy creates its enemies, so that looks fetched during their construction come
    // from frames().
    enemylooks::setSource(frames);
    Busy busy;
    const HitSources hits{Config::ballsVec, *busy.shots, *busy.explosions};
    int frame = 0;
    for (auto _ : state) {
        for (auto& b : busy.balls) b->moveBall({404});
        busy.enemies->uPt(hits);
        busy.bombs->uPt(404, hits);
        // Refilling creates objects, so the clock is stopped for it; between refills the load may
        // sink below 30.
        if (++frame % 30 == 0) {
            state.PauseTiming();
            busy.refill();
            state.ResumeTiming();
        }
    }
    enemylooks::setSource(nullptr);
}
BENCHMARK(BM_EnemyLayersBusiestFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
