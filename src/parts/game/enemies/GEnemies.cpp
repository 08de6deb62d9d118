/*
 * Owns the level's enemies and runs them: buildLevel creates them from the level's XML, uPt moves
 * each one and tests it for hits, and clearEnemies destroys them. A hit or a finished rebuild is
 * shown by writing the effect's number and position to Config and then raising the effect event.
 * Projectiles come back the same indirect way: an enemy names itself in Config::currentEnemy, and
 * takeLaser or takeMissile hands the new object to it. The boss can carry kind 7 as well as 9, so
 * code that needs to tell it from a gunner asks for the class.
 */
#include "parts/game/enemies/GEnemies.h"

#include <map>
#include <string>

#include "Config.h"
#include "events/Dispatch.h"
#include "events/GameEvents.h"
#include "helpers/LevelsHolder.h"
#include "parts/game/GameLinks.h"
#include "parts/game/bombs/EnGuidedMissile.h"
#include "parts/game/bombs/EnLaser.h"
#include "parts/game/enemies/DrBrain.h"
#include "parts/game/enemies/EnemyBlock.h"
#include "parts/game/enemies/EnemyBomb.h"
#include "parts/game/enemies/EnemyFire.h"
#include "parts/game/enemies/EnemyLaser.h"
#include "parts/game/enemies/EnemyLooks.h"
#include "parts/game/enemies/EnemyMirror.h"
#include "parts/game/enemies/EnemyRebuild.h"

namespace {
// The rebuild effect equals 200 + 4, so it shares its number with the crash of a kind-4 enemy.
constexpr std::int32_t EFFECT_BASE = 200, REBUILD_EFFECT = 204;
}  // namespace

GEnemies::GEnemies() : cont_(eng::make<eng::Container>()) {
    setTouchable(false);
    addChild(cont_);
}

GEnemies::~GEnemies() = default;

eng::Ref<EnemyBase> GEnemies::createEnemy(std::int32_t kind) {
    switch (kind) {
        case 1:
        case 2: return eng::make<EnemyBlock>(kind);
        case 3: return eng::make<EnemyMirror>();
        case 4: return eng::make<EnemyRebuild>();
        case 5:
        case 6: return eng::make<EnemyBomb>(kind);
        case 7: return eng::make<EnemyLaser>();
        case 8: return eng::make<EnemyFire>();
        case 9: return eng::make<DrBrain>(9);
        // An unknown kind gives null, which addEnemy ignores.
        default: return nullptr;
    }
}

void GEnemies::addEnemy(const eng::Ref<EnemyBase>& enemy, double x, double y) {
    if (!enemy) return;
    // Sets the start point too, so it comes before the enemy joins the layer and the update list.
    enemy->setPosition(x, y);
    cont_->addChild(enemy);
    enemies_.push_back(enemy);
}

void GEnemies::clearEnemies() {
    // Destroying may raise nothing, but keep the list stable while it runs.
    std::vector<eng::Ref<EnemyBase>> gone;
    // After the swap the member list is already empty, so a handler that looks at it during the
    // loop finds no half-destroyed enemy.
    gone.swap(enemies_);
    for (const auto& e : gone) e->destroyEnm();
}

void GEnemies::resetPt() {
    clearEnemies();
    buildLevel();
}

void GEnemies::buildLevel() {
    const std::uint32_t level = links::currentLevel();
    const pugi::xml_node list =
        LevelsHolder::getLevel(static_cast<std::int32_t>(level) - 1).child("level").child("Enemies");
    // Enemies are added kind by kind, so a higher kind is drawn over a lower one whatever the
    // order in the XML.
    for (std::int32_t kind = 1; kind <= 8; ++kind) {
        const std::string tag = "Enemy_" + std::to_string(kind);
        for (pugi::xml_node n = list.child(tag.c_str()); n; n = n.next_sibling(tag.c_str())) {
            addEnemy(createEnemy(kind), n.attribute("x").as_double(), n.attribute("y").as_double());
        }
    }
    if (level < BOSS_FIRST_LEVEL || level > BOSS_LAST_LEVEL) return;
    for (pugi::xml_node n = list.child("Enemy_9"); n; n = n.next_sibling("Enemy_9")) {
        addEnemy(createEnemy(9), n.attribute("x").as_double(), n.attribute("y").as_double());
    }
    // Boss levels get this one even without an XML entry. With kind 7 it falls in the 1 to 8 range
    // of canBeDestroyed, unlike the kind-9 ones above.
    addEnemy(eng::make<DrBrain>(7), BOSS_X, BOSS_Y);
}

void GEnemies::uPt(const HitSources& hits) {
    // Index loop: an enemy's events may run handlers that touch this layer.
    for (std::size_t i = 0; i < enemies_.size(); ++i) {
        // The counted copy keeps the enemy alive should a handler drop it from the list meanwhile.
        eng::Ref<EnemyBase> e = enemies_[i];
        e->moveEnm();
        // Read after the move, because a move can deactivate the enemy, as a rebuilder's arrival
        // does.
        if (!e->enmActive || !e->canHit) continue;
        // The first test that succeeds ends the chain, so an enemy is hit at most once a frame;
        // after a shot hit the ball test is not run and the ball gets no response from this enemy.
        if (e->hitTestShotEnm(hits) || e->hitTestBallEnm(hits.balls) || e->hitTestExploEnm(hits)) onHit(*e);
    }
}

void GEnemies::onHit(EnemyBase& enemy) {
    enemy.deactivateEnm();
    // The crash effect follows the kind: a kind-3 enemy shows effect 203.
    Config::effectTempID = EFFECT_BASE + enemy.enID;
    Config::effectTempX = static_cast<std::int32_t>(enemy.x());
    Config::effectTempY = static_cast<std::int32_t>(enemy.y());
    events::raiseGame(this, gameevt::PlayEffect);
    enemylooks::playEnCrashSnd();
}

// Uses the point the rebuilder stored on arrival, because the event comes from the enemy but the
// effect is raised by this layer.
void GEnemies::rebuildEffect() {
    Config::effectTempID = REBUILD_EFFECT;
    Config::effectTempX = static_cast<std::int32_t>(Config::rebuildEnPt.x);
    Config::effectTempY = static_cast<std::int32_t>(Config::rebuildEnPt.y);
    events::raiseGame(this, gameevt::PlayEffect);
}

void GEnemies::prepareFor(GEffectsLayer& effects, GBombsLayer& bombs) {
    // One crash effect for each enemy, and one more for each rebuild a rebuilder shows.
    std::map<std::int32_t, std::size_t> needed;
    ProjectileCounts flying;
    for (const auto& e : enemies_) {
        // The map starts a new count at 0. Two kind-5 bombers and one rebuilder give 205 twice,
        // 204 twice and four bombs.
        ++needed[EFFECT_BASE + e->enID];
        const EnemyBase* enemy = e.get();
        if (dynamic_cast<const EnemyRebuild*>(enemy)) ++needed[REBUILD_EFFECT];
        // What one enemy can have on the field at once: a bomb every 5 to 10 s
        // falls about 10 s, a boss's missile every 3 to 6 s lives a few.
        if (dynamic_cast<const EnemyBomb*>(enemy)) flying.bombs += 2;
        else if (dynamic_cast<const DrBrain*>(enemy)) flying.missiles += 3;
    }
    for (const auto& [id, count] : needed) effects.prepare(id, count);
    bombs.prepare(flying);
}

void GEnemies::idle() {
    // By class: the boss shares kind 7 but is no gunner.
    for (std::size_t i = 0; i < enemies_.size(); ++i) {
        if (auto* gunner = dynamic_cast<EnemyLaser*>(enemies_[i].get())) gunner->setIdle();
    }
}

void GEnemies::takeLaser(const eng::Ref<eng::DisplayObject>& laser) {
    // The cast gives null when the current enemy is gone or is no gunner; the beam is then left
    // without an owner here.
    auto gunner = std::dynamic_pointer_cast<EnemyLaser>(Config::currentEnemy.lock());
    auto beam = std::dynamic_pointer_cast<EnLaser>(laser);
    if (gunner && beam) gunner->laser(beam);
}

void GEnemies::takeMissile(const eng::Ref<eng::DisplayObject>& missile) {
    // Same pairing for the boss: both casts must succeed, so a missile is never given to another
    // class of enemy.
    auto boss = std::dynamic_pointer_cast<DrBrain>(Config::currentEnemy.lock());
    auto m = std::dynamic_pointer_cast<EnGuidedMissile>(missile);
    if (boss && m) boss->missile(m);
}

eng::Value GEnemies::describe() const {
    eng::Value list = eng::Value::array();
    for (const auto& e : enemies_) {
        // Enemies waiting for their next appearance stay in enemies_ but are left out of the
        // description.
        if (!e->enmActive) continue;
        eng::Value v{{"x", e->x()}, {"y", e->y()}, {"kind", e->enID}};
        // The boss shares kind 7 with the laser gunner.
        if (dynamic_cast<const DrBrain*>(e.get())) v["boss"] = true;
        list.push_back(std::move(v));
    }
    return list;
}

void GEnemies::dispose() {
    // The enemies are destroyed first, while the layer that holds them is still intact.
    clearEnemies();
    GEnemiesLayer::dispose();
}
