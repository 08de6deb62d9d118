// Firing: which weapons fire, how many shots from how many paddles, what each
// firing takes from its stock; flight, ends and the guided missile's arrival.
#include <cmath>

#include "WeaponsFixture.h"
#include "parts/game/shots/GShots.h"
#include "parts/game/shots/GuidedMissileShot.h"

namespace {

// Drives the shot layer alone, with no paddle or blocks. createShot takes the tap and a list of
// paddle positions, spends the stocks in User and fills the shot list; uPt moves the listed shots
// by one frame and drops those that have ended; resetPt empties the list. What a shot announces is
// seen through the fixture's event counts and the explosion fields in Config. A tap must be high
// enough above the paddle to launch a guided missile, hence the separate high and low taps.
class ShotsTest : public wfx::WeaponsTest {
protected:
    eng::Ref<GShots> shots;
    void SetUp() override {
        WeaponsTest::SetUp();
        shots = eng::make<GShots>();
        stage->addChild(shots);
    }
    double padX() const { return Config::padLeft + 384; }
    double highTapY() const { return Config::padY - 300; }
    int countType(std::int32_t type) const {
        int n = 0;
        for (const auto& s : shots->shotsVec()) n += s->shotType == type;
        return n;
    }
};

struct Stocks {
    std::int32_t single, dbl, missile, guided;
    bool operator==(const Stocks&) const = default;
};
Stocks current() { return {User::shotSingle, User::shotDouble, User::shotMissile, User::shotMisGuided}; }
void setStocks(Stocks s) {
    User::shotSingle = s.single;
    User::shotDouble = s.dbl;
    User::shotMissile = s.missile;
    User::shotMisGuided = s.guided;
}

// One firing with the stocks before and after it. canonUpdates is the number of weapons whose
// stock reaches 0 through this very shot; a weapon that was already empty does not count.
struct FireCase {
    const char* name;
    Stocks before;
    int paddles;
    bool highTap;
    int lasers, missiles, guided;
    Stocks after;
    int canonUpdates;
    bool fired;
};

// Each paddle sends one shot for the laser and two for the double laser, so two paddles give six.
// The price stays one round per weapon, however many paddles fire.
const FireCase FIRE_CASES[] = {
    {"laser and double laser, last rounds", {1, 1, 0, 0}, 1, true, 3, 0, 0, {0, 0, 0, 0}, 2, true},
    {"ghost paddle doubles missiles, one round", {0, 0, 5, 0}, 2, true, 0, 2, 0, {0, 0, 4, 0}, 0, true},
    {"every weapon at once", {10, 10, 3, 3}, 1, true, 3, 1, 1, {9, 9, 2, 2}, 0, true},
    {"every weapon from two paddles", {10, 10, 3, 1}, 2, true, 6, 2, 2, {9, 9, 2, 0}, 1, true},
    {"low tap keeps the guided missile", {0, 0, 0, 4}, 1, false, 0, 0, 0, {0, 0, 0, 4}, 0, false},
    {"low tap fires the rest", {2, 0, 1, 4}, 1, false, 1, 1, 0, {1, 0, 0, 4}, 1, true},
    {"no ammunition", {0, 0, 0, 0}, 2, true, 0, 0, 0, {0, 0, 0, 0}, 0, false},
};

TEST_F(ShotsTest, EachFiringWeaponLosesExactlyOneRound) {
    for (const FireCase& c : FIRE_CASES) {
        SCOPED_TRACE(c.name);
        // Clears the shots of the previous row, and the event list with them, so that the counts
        // below belong to this row only.
        shots->resetPt(false);
        events.clear();
        setStocks(c.before);
        std::vector<double> xs{padX()};
        if (c.paddles == 2) xs.push_back(padX() - 200);
        const double tapY = c.highTap ? highTapY() : Config::padY - 100;  // exactly 100 above is too low
        EXPECT_EQ(shots->createShot(padX(), tapY, xs), c.fired);
        EXPECT_EQ(countType(UserShotBase::LASER), c.lasers);
        EXPECT_EQ(countType(UserShotBase::MISSILE), c.missiles);
        EXPECT_EQ(countType(UserShotBase::GUIDED), c.guided);
        EXPECT_EQ(current(), c.after);
        EXPECT_EQ(count("CanonUpdate"), c.canonUpdates);
    }
}

TEST_F(ShotsTest, ShotsLeaveFromTheirMounts) {
    setStocks({1, 1, 1, 1});
    // The tap is moved 120 to the side, so that a goal taken from the paddle instead of the tap
    // would show up.
    const double px = padX(), tapX = px - 120, tapY = highTapY();
    ASSERT_TRUE(shots->createShot(tapX, tapY, {px}));
    const auto& v = shots->shotsVec();
    ASSERT_EQ(v.size(), 5u);
    // The indexes rely on the creation order: laser, left and right double laser, missile, guided
    // missile.
    EXPECT_EQ(v[0]->shotPosition(), (Point{px, double(Config::padY)}));
    EXPECT_EQ(v[1]->shotPosition(), (Point{px - 43, Config::padY - 11.0}));
    EXPECT_EQ(v[2]->shotPosition(), (Point{px + 43, Config::padY - 11.0}));
    EXPECT_EQ(v[3]->shotPosition(), (Point{px, double(Config::padY)}));
    auto& guided = static_cast<GuidedMissileShot&>(*v[4]);
    EXPECT_EQ(guided.rocketPosition(), (Point{px + 32, double(Config::padY)}));
    EXPECT_EQ(guided.goal(), (Point{tapX, tapY}));
    for (const auto& s : v) EXPECT_TRUE(s->active());
}

TEST_F(ShotsTest, StepSegmentReachesBelowThePreviousPosition) {
    setStocks({1, 0, 1, 0});
    shots->createShot(padX(), highTapY(), {padX()});
    const double y0 = Config::padY;
    shots->uPt();
    const auto& laser = *shots->shotsVec()[0];
    const auto& missile = *shots->shotsVec()[1];
    EXPECT_NEAR(laser.y(), y0 - 0.8 * wfx::FRAME_MS, 1e-9);
    EXPECT_NEAR(missile.y(), y0 - 0.3 * wfx::FRAME_MS, 1e-9);
    EXPECT_EQ(laser.posPt, (Point{laser.x(), laser.y()}));
    // The segment ends 23 below where the shot was before the step, not below where it is now.
    // Each segment therefore overlaps the one before it, and a fast shot leaves no gap between
    // frames.
    EXPECT_EQ(laser.endPt, (Point{laser.x(), y0 + 23}));
    shots->uPt();
    EXPECT_NEAR(laser.endPt.y, y0 - 0.8 * wfx::FRAME_MS + 23, 1e-9);
}

TEST_F(ShotsTest, UsedUpShotMovesOnceMoreThenEnds) {
    setStocks({1, 0, 0, 0});
    shots->createShot(padX(), highTapY(), {padX()});
    // auto copies the reference, so the shot can still be read after the layer has dropped it from
    // its list.
    auto shot = shots->shotsVec()[0];
    shot->deactivateShot();
    const double y = shot->y();
    shots->uPt();
    // The step moves the shot first and removes it afterwards, so its last stretch of flight is
    // still covered.
    EXPECT_LT(shot->y(), y);
    EXPECT_EQ(shots->shotCount(), 0u);
}

TEST_F(ShotsTest, LaserAboveTheStagePlaysItsBurstThenLeaves) {
    // The burst needs its pictures registered, otherwise there would be no five frames to wait for
    // below.
    addFrames("laser/newLaser", 3, 10, 32);
    addFrames("laser/hit/newLaserHit", 5);
    setStocks({1, 0, 0, 0});
    shots->createShot(padX(), highTapY(), {padX()});
    eng::Ref<UserShotBase> laser = shots->shotsVec()[0];
    int frames = 0;
    // The frame cap turns a laser that never ends into a failed check instead of an endless loop.
    while (shots->shotCount() > 0 && frames < 1000) {
        shots->uPt();
        ++frames;
    }
    EXPECT_LT(laser->y(), GShots::TOP_LIMIT);
    EXPECT_LT(laser->y(), GShots::TOP_LIMIT + 0.8 * wfx::FRAME_MS + 1e-9);
    // Out of the list, still drawn until the burst has played (5 frames at 25 fps).
    EXPECT_NE(laser->parent(), nullptr);
    // The burst lasts 5 / 25 = 0.2 s. At 0.1 s it is still playing; at 0.25 s it is over and the
    // laser has left the stage.
    animate(0.1);
    EXPECT_NE(laser->parent(), nullptr);
    animate(0.15);
    EXPECT_EQ(laser->parent(), nullptr);
}

TEST_F(ShotsTest, MissileDetonationRaisesItsExplosion) {
    setStocks({0, 0, 1, 0});
    shots->createShot(padX(), highTapY(), {padX()});
    auto& missile = shots->shotAt(0);
    missile.detonateMissile(200, 300, 1);
    EXPECT_EQ(count("CreateExplosion"), 1);
    EXPECT_EQ(Config::exploTempID, 1);
    EXPECT_EQ(Config::exploTempPoint, (Point{200, 300}));
}

TEST_F(ShotsTest, GuidedMissileExplodesOnlyAtItsGoal) {
    setStocks({0, 0, 0, 1});
    const Point goal{padX() - 150, Config::padY - 400.0};
    shots->createShot(goal.x, goal.y, {padX()});
    auto guided = std::static_pointer_cast<GuidedMissileShot>(shots->shotsVec()[0]);
    const Point start = guided->rocketPosition();
    const double distance = std::hypot(goal.x - start.x, goal.y - start.y);
    // The flight ends on the first step that reaches the goal, so the step count is rounded up.
    // From the mount 32 right of the paddle the distance is about 439.5; steps of 5 would make
    // 87.9, thus 88 frames. The tiny subtraction stops rounding noise from adding a frame when the
    // distance is a whole number of steps.
    const int expectedFrames = static_cast<int>(std::ceil(distance / (0.3 * wfx::FRAME_MS) - 1e-9));
    int frames = 0;
    while (shots->shotCount() > 0 && frames < 10000) {
        // Checked before each step, so an explosion on the way fails at the frame where it
        // happens.
        EXPECT_EQ(count("CreateExplosion"), 0);
        shots->uPt();
        ++frames;
    }
    EXPECT_EQ(frames, expectedFrames);
    EXPECT_EQ(count("CreateExplosion"), 1);
    EXPECT_EQ(Config::exploTempID, 2);
    // The comparison is exact, so the last step has to land on the goal and not run past it.
    EXPECT_EQ(Config::exploTempPoint, goal);
    EXPECT_FALSE(guided->active());
}

TEST_F(ShotsTest, ResetRemovesShotsAndOnlyTheContinueEmptiesStocks) {
    addFrames("laser/hit/newLaserHit", 5);
    setStocks({5, 5, 5, 5});
    shots->createShot(padX(), highTapY(), {padX()});
    shots->shotsVec()[0]->deactivateShot();
    shots->uPt();  // one laser now bursting outside the list
    shots->resetPt(false);
    EXPECT_EQ(shots->shotCount(), 0u);
    EXPECT_EQ(shots->describe().size(), 0u);
    // Only the one firing has been paid for; a reset with false leaves the stocks alone.
    EXPECT_EQ(current(), (Stocks{4, 4, 4, 4}));
    shots->createShot(padX(), highTapY(), {padX()});
    shots->resetPt(true);
    EXPECT_EQ(current(), (Stocks{0, 0, 0, 0}));
}

TEST_F(ShotsTest, DescribeListsLiveShotsForTheDriver) {
    setStocks({1, 0, 0, 1});
    shots->createShot(padX() - 100, highTapY(), {padX()});
    const eng::Value d = shots->describe();
    ASSERT_EQ(d.size(), 2u);
    // The driver sees plain numbers, so renumbering the shot types would break it. The guided
    // missile reports its rocket's place, 32 right of the paddle, and not the tap.
    EXPECT_EQ(d[0]["type"], 1);
    EXPECT_EQ(d[1]["type"], 3);
    EXPECT_EQ(d[1]["x"], padX() + 32);
}

}  // namespace
