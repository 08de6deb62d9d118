// The profile-picture loader: one load at a time, a cache per type that only
// a reset empties, the loaded event only for pictures that arrive, and the
// round portrait built from the referrer's square picture.
#include <gtest/gtest.h>

#include "PrizesFixture.h"
#include "am/Assets.h"
#include "engine/display/Shape.h"
#include "engine/display/filters/GlowFilter.h"

using prizes_test::PrizeTest;

namespace {

// The LOADED count runs for a whole test and is not cleared between loads, so the tests compare
// running totals. The failed-load test expects 0 through its whole loop, then 1 after the one load
// that succeeds.
class AvatarTest : public PrizeTest {
protected:
    void SetUp() override {
        PrizeTest::SetUp();
        loadedSub = avatar().on(Avatar::LOADED, [this] { ++loadedEvents; });
    }
    void TearDown() override {
        // The handler captures this and counts in a member, so the subscription has to go before
        // the base tears down and the fixture ends.
        loadedSub.reset();
        PrizeTest::TearDown();
    }
    // The referrer's square picture from the picture server.
    void referrerPicture(const std::string& name = "ref.png") {
        // The side of 338 is also the frame's side, and the width checks further down rely on it.
        profileWith({{Avatar::ROUND_REFERER, pictures.add(name, prizes_test::png(338, 338))}});
    }
    // Null for an empty container and also for one with two or more children, so a comparison with
    // the cached image fails if an old picture is left beside the new one.
    eng::Ref<eng::DisplayObject> onlyChild() const {
        return avatar().numChildren() == 1 ? avatar().getChildAt(0) : nullptr;
    }

    int loadedEvents = 0;
    eng::Subscription loadedSub;
};

}  // namespace

TEST_F(AvatarTest, APictureArrivesOnceIsCachedAndShownAsTheOnlyChild) {
    referrerPicture();
    avatar().load(Avatar::ROUND_REFERER);
    EXPECT_EQ(loadedEvents, 0) << "never inside the call";
    // The load is only under way here; settle() is what lets the picture arrive and the event
    // fire.
    EXPECT_EQ(avatar().loadingType(), Avatar::ROUND_REFERER);
    settle();

    EXPECT_EQ(loadedEvents, 1);
    // An assertion that stops the test, because the lines below dereference the cached image.
    ASSERT_TRUE(avatar().cached(Avatar::ROUND_REFERER));
    // The container shows the cached object itself, not a second image on its texture.
    EXPECT_EQ(onlyChild(), avatar().cachedImage(Avatar::ROUND_REFERER));
    EXPECT_EQ(avatar().cachedImage(Avatar::ROUND_REFERER)->width(), 338);

    // A cached type shows at once, with no event and no request.
    avatar().load(Avatar::ROUND_REFERER);
    settle();
    // Still 1 after the second load. A caller that waits only for LOADED would hear nothing for a
    // cached type, so it has to look in the cache first.
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_EQ(pictures.hits("ref.png"), 1);
    EXPECT_EQ(onlyChild(), avatar().cachedImage(Avatar::ROUND_REFERER));
}

TEST_F(AvatarTest, ASecondLoadAbandonsTheFirst) {
    profileWith({{Avatar::ME, pictures.add("me.png", prizes_test::png(80, 120))},
                 {Avatar::ROUND_REFERER, pictures.add("ref.png", prizes_test::png(338, 338))}});
    // Nothing runs between the two calls, so this load is still on its way when the next one
    // replaces it.
    avatar().load(Avatar::ME);
    avatar().load(Avatar::ROUND_REFERER);
    settle();

    // Two loads give one event: the abandoned one neither raises LOADED nor fills its place in the
    // cache, even after everything has settled.
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_FALSE(avatar().cached(Avatar::ME));
    EXPECT_TRUE(avatar().cached(Avatar::ROUND_REFERER));
    EXPECT_EQ(onlyChild(), avatar().cachedImage(Avatar::ROUND_REFERER));
}

TEST_F(AvatarTest, LoadingAnotherTypeTakesTheShownPictureOutWithoutDisposingIt) {
    referrerPicture();
    avatar().load(Avatar::ROUND_REFERER);
    settle();
    // Keeps a reference of its own, so the image can still be asked about its state once the
    // container has let it go.
    const auto shown = avatar().cachedImage(Avatar::ROUND_REFERER);
    // The new profile carries both types: add() registers a new picture, while url() names one the
    // server already has.
    profileWith({{Avatar::ME, pictures.add("me.png", prizes_test::png(80, 120))},
                 {Avatar::ROUND_REFERER, pictures.url("ref.png")}});
    avatar().load(Avatar::ME);
    // The old picture leaves when the new load starts, not when its picture arrives, so the
    // container is empty in between.
    EXPECT_EQ(avatar().numChildren(), 0);
    EXPECT_FALSE(shown->isDisposed());
    settle();
    EXPECT_EQ(onlyChild(), avatar().cachedImage(Avatar::ME));
    EXPECT_EQ(loadedEvents, 2);
}

TEST_F(AvatarTest, AFailedLoadRaisesNothingCachesNothingAndALaterLoadTriesAgain) {
    struct Case {
        const char* what;
        std::string address;
    };
    // The server answers this address, but with bytes that are no image, so the failure comes
    // after the request. The missing picture is never added before the loop.
    pictures.add("text.png", "this is not a picture");
    const Case cases[] = {
        {"missing picture", pictures.url("missing.png")},
        {"not a picture", pictures.url("text.png")},
        {"a local file", "file:///etc/passwd"},
        {"another scheme", "ftp://example.com/a.png"},
        {"an app file named by the portal", "avatar/AvatarHead.png"},
        {"no port to reach", "http://127.0.0.1:" + std::to_string(RawServer::closedPort()) + "/a.png"},
        // The portal's own rule: in clear only on this machine.
        {"http to another host", "http://pictures.example.com/a.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the single error line expected below belongs to this case and
        // not to an earlier one.
        lines.clear();
        avatar().reset();
        profileWith({{Avatar::ROUND_REFERER, c.address}});
        avatar().load(Avatar::ROUND_REFERER);
        settle();
        EXPECT_EQ(loadedEvents, 0);
        EXPECT_FALSE(avatar().cached(Avatar::ROUND_REFERER));
        // A failed load leaves nothing to build from, so the portrait is null rather than an empty
        // container.
        EXPECT_EQ(avatar().getRoundAvatar(), nullptr);
        EXPECT_EQ(logged("AVATAR :: error while loading"), 1);
    }
    // One request each over the whole loop: a failed load is not repeated on its own.
    EXPECT_EQ(pictures.hits("missing.png"), 1);
    EXPECT_EQ(pictures.hits("text.png"), 1);

    // The picture is there now: the same type loads.
    pictures.add("missing.png", prizes_test::png(338, 338));
    profileWith({{Avatar::ROUND_REFERER, pictures.url("missing.png")}});
    // No reset comes between the last failure and this load, so a failure must not leave the
    // loader busy or the type barred.
    avatar().load(Avatar::ROUND_REFERER);
    settle();
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_TRUE(avatar().cached(Avatar::ROUND_REFERER));
}

TEST_F(AvatarTest, ResetEmptiesTheCacheAndDropsAPictureStillOnItsWay) {
    referrerPicture();
    avatar().load(Avatar::ROUND_REFERER);
    settle();
    const auto old = avatar().cachedImage(Avatar::ROUND_REFERER);
    // Shows that a portrait could be built before the reset, so the null that follows is the
    // reset's doing.
    ASSERT_NE(avatar().getRoundAvatar(), nullptr);

    avatar().reset();
    EXPECT_EQ(avatar().getRoundAvatar(), nullptr);
    // Unlike a change of type, which only takes the picture out of the container, a reset disposes
    // the cached image. Code that keeps such an image over a reset holds a disposed one.
    EXPECT_TRUE(old->isDisposed());
    EXPECT_EQ(avatar().numChildren(), 0);

    // A load of the old profile that lands after the reset is not kept.
    avatar().load(Avatar::ROUND_REFERER);
    // The reset falls between the start of the load and settle(), when the reply could land. The
    // event total stays at the 1 from the first load.
    avatar().reset();
    settle();
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_FALSE(avatar().cached(Avatar::ROUND_REFERER));
    EXPECT_EQ(avatar().getRoundAvatar(), nullptr);

    // No new profile is given: the reset drops pictures but not the addresses, so the same type
    // loads again.
    avatar().load(Avatar::ROUND_REFERER);
    settle();
    EXPECT_NE(avatar().getRoundAvatar(), nullptr);
}

TEST_F(AvatarTest, TheRoundPortraitIsADiscTheFrameAndThePictureCutToTheFrame) {
    referrerPicture();
    avatar().load(Avatar::ROUND_REFERER);
    settle();
    const auto cachedTexture = avatar().cachedImage(Avatar::ROUND_REFERER)->texture();

    auto portrait = avatar().getRoundAvatar();
    ASSERT_NE(portrait, nullptr);
    ASSERT_EQ(portrait->numChildren(), 3);
    auto disc = std::dynamic_pointer_cast<eng::Shape>(portrait->getChildAt(0));
    auto frame = std::dynamic_pointer_cast<eng::Image>(portrait->getChildAt(1));
    auto picture = std::dynamic_pointer_cast<eng::Image>(portrait->getChildAt(2));
    // Each cast gives null for a child of another class, so this one check confirms the kind and
    // the order of all three.
    ASSERT_TRUE(disc && frame && picture);

    // The frame is 338 x 338: the disc has radius 159, centred at (164, 179).
    EXPECT_DOUBLE_EQ(disc->x(), 164);
    EXPECT_DOUBLE_EQ(disc->y(), 179);
    // The width is the diameter, 318. Around (164, 179) the disc spans 5 to 323 across and 20 to
    // 338 down, so it just reaches the frame's lower edge.
    EXPECT_DOUBLE_EQ(disc->width(), 2 * 159);
    auto glow = std::dynamic_pointer_cast<eng::GlowFilter>(disc->filter());
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->color(), 0xFFFFFFu);
    EXPECT_EQ(frame->texture(), Assets::getTexture("sharers/round"));
    EXPECT_DOUBLE_EQ(frame->x(), 0);
    EXPECT_DOUBLE_EQ(frame->y(), 0);

    EXPECT_EQ(picture->texture(), cachedTexture) << "a new image on the cached texture";
    EXPECT_NE(picture, avatar().cachedImage(Avatar::ROUND_REFERER));
    // The mask uses the same texture as the visible frame, which is what gives the square picture
    // the frame's outline.
    auto mask = std::dynamic_pointer_cast<eng::Image>(picture->mask());
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->texture(), Assets::getTexture("sharers/round"));

    // Each call builds its own; the caller disposing one harms neither the cache nor the next.
    auto second = avatar().getRoundAvatar();
    EXPECT_NE(second, portrait);
    // The portrait gets a parent first, so that it can be removed and disposed in one call, as a
    // screen would do. The cached texture is shared with it and has to survive that.
    stage().addChild(portrait);
    portrait->removeFromParent(true);
    EXPECT_FALSE(cachedTexture->isDisposed());
    EXPECT_FALSE(avatar().cachedImage(Avatar::ROUND_REFERER)->isDisposed());
    frames(1);
}

TEST_F(AvatarTest, TheAppsDefaultPictureStandsInUnmasked) {
    struct Case {
        const char* what;
        std::map<int, std::string> pictures;
    };
    // Both cases must end at the app's own file. The second address is plain http to another host,
    // a kind the failed-load test sees refused, so a cached picture here means it was replaced and
    // not fetched.
    const Case cases[] = {
        {"no address", {}},
        {"the portal's default", {{Avatar::ROUND_REFERER, "http://portal.example/default_avatar.png"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        avatar().reset();
        profileWith(c.pictures);
        avatar().load(Avatar::ROUND_REFERER);
        settle();
        ASSERT_TRUE(avatar().cached(Avatar::ROUND_REFERER)) << "the app file avatar/AvatarHead.png";
        EXPECT_TRUE(User::defaultAvatar);
        auto portrait = avatar().getRoundAvatar();
        ASSERT_NE(portrait, nullptr);
        // One child instead of three: the default picture gets neither disc nor frame.
        ASSERT_EQ(portrait->numChildren(), 1);
        auto picture = std::dynamic_pointer_cast<eng::Image>(portrait->getChildAt(0));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->mask(), nullptr);
        EXPECT_EQ(picture->texture(), avatar().cachedImage(Avatar::ROUND_REFERER)->texture());
    }
}

TEST_F(AvatarTest, WithoutTheFrameTextureThePictureStillShowsSquare) {
    referrerPicture();
    avatar().load(Avatar::ROUND_REFERER);
    settle();
    // The texture goes after the load, so only the building of the portrait meets the gap. The
    // square picture is then shown alone, and unlike the default picture this leaves a log line.
    eng::AssetManager::get().removeTexture("sharers/round", false);
    auto portrait = avatar().getRoundAvatar();
    ASSERT_NE(portrait, nullptr);
    ASSERT_EQ(portrait->numChildren(), 1);
    EXPECT_EQ(logged("AVATAR :: no texture \"sharers/round\""), 1);
}

TEST_F(AvatarTest, AnUnknownTypeIsRefusedWithALogLine) {
    avatar().load(7);
    settle();
    EXPECT_EQ(loadedEvents, 0);
    // The refusal leaves no load pending, so the loader is free for the next call.
    EXPECT_FALSE(avatar().loading());
    EXPECT_EQ(logged("AVATAR :: no picture type 7"), 1);
}

TEST_F(AvatarTest, TheAvatarIsLentToHostsNotDisposedWithThem) {
    referrerPicture();
    avatar().load(Avatar::ROUND_REFERER);
    settle();
    auto host = eng::make<eng::Container>();
    host->addChild(avatar().ref());
    host->dispose();
    EXPECT_FALSE(avatar().isDisposed());
    // Disposing the host detaches the loader instead of taking it along, so the loader and its
    // cache stay usable for the next host.
    EXPECT_EQ(avatar().parent(), nullptr);
    EXPECT_FALSE(avatar().cachedImage(Avatar::ROUND_REFERER)->isDisposed());
}
