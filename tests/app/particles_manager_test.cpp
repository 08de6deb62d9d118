// The particle registry: one emitter per name, unique names per owner,
// start/stop/release by name, owners releasing their emitter.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "am/Embed.h"
#include "engine/particles/ParticleSystem.h"
#include "helpers/ParticlesManager.h"

namespace {

class Particles : public ::testing::Test {
protected:
    // The manager is one instance for the whole process and may already hold emitters, so the
    // tests compare its size with this starting count, not with zero.
    void SetUp() override { base = pm().size(); }
    // Started emitters join the main juggler, which outlives the test. Purging it keeps them from
    // being advanced by the next one.
    void TearDown() override { eng::Juggler::main().purge(); }
    static ParticlesManager& pm() { return ParticlesManager::getInstance(); }
    static std::string pex() { return Embed::text(Embed::FIREBALL_PEX); }
    static eng::Ref<eng::Texture> tex() { return Embed::texture(Embed::FIREBALL_TEX); }
    std::size_t base = 0;
};

}  // namespace

TEST_F(Particles, SameNameGivesTheFirstEmitter) {
    auto a = pm().add("t_same", pex(), tex());
    ASSERT_TRUE(a);
    // The second call brings another description and texture, yet the first emitter comes back:
    // the name alone decides.
    auto b = pm().add("t_same", Embed::text(Embed::PADDLE_PEX), Embed::texture(Embed::PADDLE_TEX));
    EXPECT_EQ(a, b);
    EXPECT_EQ(pm().get("t_same"), a);
    EXPECT_EQ(a->parent(), &pm());
    pm().disposeSystem("t_same");
    EXPECT_EQ(pm().get("t_same"), nullptr);
    // The local reference keeps the object alive after the registry drops it, so its disposed flag
    // can still be read.
    EXPECT_TRUE(a->isDisposed());
    EXPECT_EQ(pm().size(), base);
}

TEST_F(Particles, UnknownNamesAreHarmless) {
    apptest::LogCapture log;
    pm().start("t_none", 1, 2);
    EXPECT_TRUE(log.contains("[error] [ParticlesManager] no particles created for t_none"));
    pm().stop("t_none", true);
    pm().disposeSystem("t_none");
    EXPECT_EQ(pm().get("t_none"), nullptr);
    // A description that is not a particle file gives null and registers nothing, so the size
    // stays at base.
    EXPECT_EQ(pm().add("t_bad", "<notParticles/>", tex()), nullptr);
    EXPECT_EQ(pm().size(), base);
}

TEST_F(Particles, StartPlacesAndRenewsStopClears) {
    auto ps = pm().add("t_run", pex(), tex());
    ASSERT_TRUE(ps);
    auto stage = eng::make<eng::Stage>(808, 1152);
    stage->addChild(ParticlesManager::instanceRef());
    pm().start("t_run", 40, 50, 0.1);
    EXPECT_DOUBLE_EQ(ps->emitterX(), 40);
    EXPECT_DOUBLE_EQ(ps->emitterY(), 50);
    EXPECT_TRUE(eng::Juggler::main().contains(ps.get()));
    // Renewing every frame keeps it emitting; without renewals it stops by itself.
    for (int i = 0; i < 30; ++i) {
        // Each call has to restart the 0.1 duration. Eight frames without renewal are enough to
        // end the emission below, so without a restart it would die within these thirty.
        pm().start("t_run", 40 + i, 50, 0.1);
        apptest::frame(*stage);
        EXPECT_TRUE(ps->isEmitting()) << i;
    }
    for (int i = 0; i < 8; ++i) apptest::frame(*stage);
    EXPECT_FALSE(ps->isEmitting());
    pm().start("t_run", 0, 0);
    // One frame has to pass before there are particles for the clearing stop to remove.
    apptest::frame(*stage);
    EXPECT_GT(ps->numParticles(), 0);
    // With true the live particles go at once; no further frame is run before the count is read.
    pm().stop("t_run", true);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->numParticles(), 0);
    EXPECT_EQ(pm().get("t_run"), ps);  // a stopped emitter stays registered
    // The layer is persistent: a host that goes away only detaches it.
    stage->dispose();
    EXPECT_FALSE(pm().isDisposed());
    EXPECT_EQ(pm().parent(), nullptr);
    // Losing the stage did not dispose the manager, so the emitter is still registered and has to
    // be released by name.
    pm().disposeSystem("t_run");
}

TEST_F(Particles, OwnersGetTheirOwnEmitterAndReleaseIt) {
    // The names are copied out of the block so that the registry can be asked for them after the
    // owners are gone.
    std::string first, second;
    {
        ParticlesManager::Emitter a("fireball_", pex(), tex());
        ParticlesManager::Emitter b("fireball_", pex(), tex());
        first = a.name();
        second = b.name();
        EXPECT_NE(a.name(), b.name());
        ASSERT_TRUE(a.system());
        ASSERT_TRUE(b.system());
        EXPECT_NE(a.system(), b.system());
        EXPECT_EQ(pm().size(), base + 2);

        // The move hands over the name and leaves the source's empty. Locals are destroyed in
        // reverse order, so the new owner goes first and the emptied one, destroyed last, no
        // longer refers to the emitter.
        ParticlesManager::Emitter moved = std::move(a);
        EXPECT_EQ(moved.name(), first);
        EXPECT_TRUE(a.name().empty());
        moved.start(3, 4, 0.1);
        EXPECT_TRUE(moved.system()->isEmitting());
    }
    EXPECT_EQ(pm().get(first), nullptr);
    EXPECT_EQ(pm().get(second), nullptr);
    EXPECT_EQ(pm().size(), base);
    // Names are never reused within a run.
    ParticlesManager::Emitter c("fireball_", pex(), tex());
    EXPECT_NE(c.name(), first);
    EXPECT_NE(c.name(), second);
}
