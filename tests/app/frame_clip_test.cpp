// Frame clips: 1-based gotos, scripts that repeat every display frame while
// their frame shows (only while on the stage), end callbacks, and the keyed
// animation set.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "engine/display/Quad.h"
#include "utils/Animation.h"
#include "utils/TovraClip.h"

using apptest::frame;
using apptest::frames;

// Clips are advanced by the main juggler, which all tests share. Emptying it after each test keeps
// clips of one test from being stepped in the next.
class FrameClip : public ::testing::Test {
protected:
    void TearDown() override { eng::Juggler::main().purge(); }
    eng::Ref<eng::Stage> stage = eng::make<eng::Stage>(808, 1152);
};

TEST_F(FrameClip, NewClipStandsOnFirstFrameUntilPlayed) {
    auto clip = TovraClip::create(frames(5), 10);
    stage->addChild(clip);
    EXPECT_EQ(clip->totalFrames, 5u);
    for (int i = 0; i < 30; ++i) frame(*stage);
    EXPECT_EQ(clip->currentFrame(), 0);
    EXPECT_FALSE(clip->isPlaying());
    clip->play();
    // A clip frame lasts 0.1 s and seven display frames about 0.117 s, so exactly one step has
    // been taken.
    for (int i = 0; i < 7; ++i) frame(*stage);  // 7/60 s at 10 fps: past one frame
    EXPECT_EQ(clip->currentFrame(), 1);
}

// Gotos take frame numbers from 1 while currentFrame() counts from 0, so goto 3 shows index 2 and
// goto 5, the last of five, shows index 4.
TEST_F(FrameClip, GotosCountFromOne) {
    struct Case {
        std::uint32_t frame;
        int playShows;  // after playAtFrame from frame 2 (index 2)
        int stopShows;
        bool refused;
    };
    // The two out-of-range numbers differ: after 6 both calls leave index 2 showing, while 0 is
    // refused by playAtFrame but makes stopAtFrame show index 0.
    const Case cases[] = {{1, 0, 0, false}, {3, 2, 2, false}, {5, 4, 4, false}, {0, 2, 0, true}, {6, 2, 2, true}};
    for (const Case& c : cases) {
        auto clip = TovraClip::create(frames(5), 10);
        clip->setCurrentFrame(2);
        apptest::LogCapture log;
        clip->playAtFrame(c.frame);
        EXPECT_EQ(clip->currentFrame(), c.playShows) << c.frame;
        EXPECT_TRUE(clip->isPlaying()) << c.frame;  // a refused goto plays on
        EXPECT_EQ(log.contains("playAtFrame failed"), c.refused) << c.frame;
        EXPECT_EQ(log.contains("[TovraClip]"), c.refused) << "the clip is the logged object";
        // Puts the clip back to index 2 so stopAtFrame starts from the same place as playAtFrame
        // did.
        clip->setCurrentFrame(2);
        clip->stopAtFrame(c.frame);
        EXPECT_FALSE(clip->isPlaying());
        EXPECT_EQ(clip->currentFrame(), c.stopShows) << c.frame;
        clip->dispose();
    }
}

TEST_F(FrameClip, ScriptRunsEveryDisplayFrameItsFrameShows) {
    auto clip = TovraClip::create(frames(5), 10);
    stage->addChild(clip);
    int calls = 0;
    // Scripts are keyed by the 0-based index, unlike the gotos: script 3 belongs to the frame
    // reached by stopAtFrame(4).
    clip->addFrameScript(3, [&] { ++calls; });
    clip->play();
    // At 10 fps a clip frame stays up for 6 of the 60 display frames in a second, so one pass
    // gives about 6 calls. The bounds allow one either way for where the frame edges fall.
    for (int i = 0; i < 30; ++i) frame(*stage);  // 0.5 s = one pass through the 5 frames
    EXPECT_GE(calls, 5);
    EXPECT_LE(calls, 7);

    calls = 0;
    clip->stopAtFrame(4);  // index 3
    for (int i = 0; i < 20; ++i) frame(*stage);
    // A stopped clip still runs the script of the frame it shows, once for each of the 20 display
    // frames.
    EXPECT_EQ(calls, 20);
}

// Being on the stage is what counts: the hidden clip runs its script, while the clip that was
// never added or has been removed does not.
TEST_F(FrameClip, OnlyClipsOnTheStageRunScriptsVisibleOrNot) {
    auto clip = TovraClip::create(frames(3), 10);
    int calls = 0;
    clip->addFrameScript(0, [&] { ++calls; });
    frame(*stage);
    EXPECT_EQ(calls, 0);  // never added
    stage->addChild(clip);
    clip->setVisible(false);
    frame(*stage);
    EXPECT_EQ(calls, 1);
    clip->removeFromParent();
    frame(*stage);
    EXPECT_EQ(calls, 1);
}

TEST_F(FrameClip, StopAtEndPlaysOnceThenEndCallbackReplacesIt) {
    auto clip = TovraClip::create(frames(4), 10);
    stage->addChild(clip);
    clip->stopAtEnd();
    clip->play();
    // 60 frames are one second, more than twice the clip's 0.4 s, so a clip that looped would not
    // be resting on its last frame.
    for (int i = 0; i < 60; ++i) frame(*stage);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_FALSE(clip->isPlaying());

    int ends = 0;
    // Takes the place of the stop set by stopAtEnd, so reaching the end now calls back and playing
    // goes on.
    clip->addEndCallback([&] { ++ends; });
    clip->playAtFrame(1);
    bool wrapped = false;
    for (int i = 0; i < 60; ++i) {
        frame(*stage);
        // Index 0 counts only after an end was reported, because playAtFrame(1) itself starts
        // there.
        wrapped |= ends > 0 && clip->currentFrame() == 0;
    }
    EXPECT_GT(ends, 0);
    EXPECT_TRUE(wrapped) << "without the stop the clip loops again";
    EXPECT_TRUE(clip->isPlaying());
}

TEST_F(FrameClip, ScriptMayDisposeOrReplaceItsOwnClip) {
    auto clip = TovraClip::create(frames(3), 10);
    stage->addChild(clip);
    int calls = 0;
    clip->addFrameScript(0, [&] {
        ++calls;
        clip->addFrameScript(0, [&] { calls += 100; });  // replaces the running script
    });
    frame(*stage);
    frame(*stage);
    EXPECT_EQ(calls, 101);
    clip->addFrameScript(0, [&] { clip->removeFromParent(true); });
    frame(*stage);
    EXPECT_TRUE(clip->isDisposed());
    EXPECT_FALSE(eng::Juggler::main().contains(clip.get()));
    frame(*stage);
}

// At most one clip of the set is a child of the container at a time. Changing the key detaches and
// stops the old clip and starts the new one from its first frame, while playing the current key
// again changes nothing.
TEST(AnimationSet, OneClipAttachedAndPlaying) {
    auto stage = eng::make<eng::Stage>(808, 1152);
    auto look = eng::make<eng::Container>();
    stage->addChild(look);
    // Takes index 0 in the container, so a clip found at index 1 was added above the existing
    // child.
    auto other = eng::make<eng::Quad>(1, 1);
    look->addChild(other);
    Animation anim(look.get());
    auto idle = TovraClip::create(frames(6), 10);
    auto shoot = TovraClip::create(frames(6), 10);
    anim.add("idle", idle);
    anim.add("shoot", shoot);
    EXPECT_EQ(anim.getClip("idle"), idle);
    EXPECT_EQ(anim.getClip("none"), nullptr);
    EXPECT_EQ(idle->parent(), nullptr);  // add neither attaches nor plays

    anim.play("idle");
    EXPECT_EQ(idle->parent(), look.get());
    EXPECT_EQ(look->getChildIndex(idle.get()), 1);  // on top
    // 15 frames are 0.25 s, enough to leave the first frame without reaching the end of the 0.6 s
    // clip, so a restart would be visible.
    for (int i = 0; i < 15; ++i) frame(*stage);
    int shown = idle->currentFrame();
    EXPECT_GT(shown, 0);
    anim.play("idle");  // the current key: not restarted
    EXPECT_EQ(idle->currentFrame(), shown);

    // Moved away from the first frame beforehand, so that index 0 after play proves a rewind.
    shoot->setCurrentFrame(4);
    anim.play("shoot");
    EXPECT_EQ(idle->parent(), nullptr);
    EXPECT_FALSE(idle->isPlaying());
    EXPECT_EQ(idle->currentFrame(), shown);  // stopped where it was
    EXPECT_EQ(shoot->currentFrame(), 0);
    EXPECT_TRUE(shoot->isPlaying());
    anim.play("idle");
    EXPECT_EQ(idle->currentFrame(), 0);  // starts over
    // This test has no fixture to do it, so it empties the shared juggler itself.
    eng::Juggler::main().purge();
}
