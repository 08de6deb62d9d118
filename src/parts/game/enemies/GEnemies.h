#pragma once
// The enemy layer: builds a level's enemies from its layout (and the boss on
// levels 60 to 70), moves them once per game frame in creation order and
// resolves their hits. Enemies never hold up the end of a level.
#include <cstdint>
#include <vector>

#include "parts/game/GameLayers.h"
#include "parts/game/enemies/EnemyBase.h"

class GEnemies : public GEnemiesLayer {
public:
    static constexpr std::uint32_t BOSS_FIRST_LEVEL = 60, BOSS_LAST_LEVEL = 70;
    static constexpr double BOSS_X = 100, BOSS_Y = 200;

    GEnemies();
    ~GEnemies() override;

    void resetPt() override;
    void uPt(const HitSources& hits) override;
    bool endCheck() override { return true; }
    void rebuildEffect() override;
    // Every laser gunner back to idle (the paddle was hit); the boss is not one.
    void idle() override;
    void prepareFor(GEffectsLayer& effects, GBombsLayer& bombs) override;
    void takeLaser(const eng::Ref<eng::DisplayObject>& laser) override;
    void takeMissile(const eng::Ref<eng::DisplayObject>& missile) override;
    // The enemies on show: [{x, y, kind}].
    eng::Value describe() const override;
    void dispose() override;

    // The enemy class of a layout kind (1 to 9), or null.
    static eng::Ref<EnemyBase> createEnemy(std::int32_t kind);
    // Adds one enemy at layout coordinates (the build and the tests).
    void addEnemy(const eng::Ref<EnemyBase>& enemy, double x, double y);
    const std::vector<eng::Ref<EnemyBase>>& enemies() const { return enemies_; }

private:
    void clearEnemies();
    void buildLevel();
    void onHit(EnemyBase& enemy);

    eng::Ref<eng::Container> cont_;
    std::vector<eng::Ref<EnemyBase>> enemies_;
};
