// The standard menu button (log line, click sound, ButtonEvent) and the
// currency bar (counters, plus button raising "onGemShop" on the bar).
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "display/Currency.h"
#include "engine/sound/Audio.h"
#include "engine/sound/Sound.h"
#include "events/ButtonEvent.h"
#include "helpers/SoundManager.h"
#include "parts/menus/MenuBtnBase.h"

using menutest::MenuTest;

namespace {

class MenuButton : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The click sound goes through the sound manager to the mixer's
        // record. The mixer (SDL's dummy driver) stays open for the whole
        // program: sounds outlive a test in the asset set.
        static const bool audio = eng::Audio::open();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a mixer
        // that did not open. TearDown still runs.
        ASSERT_TRUE(audio);
        auto& set = eng::AssetManager::get();
        // The asset set outlives each test, so the sound is loaded by the first test only and
        // found by the later ones.
        if (!set.getSound("Snd_buttonConfirm")) {
            // The factory is set before the sound is queued, so loading goes through it. It copies
            // the bytes into a vector of its own because a span does not own them.
            eng::AssetManager::setSoundFactory([](const std::string& name, std::span<const unsigned char> bytes) {
                return eng::make<eng::Sound>(name, std::vector<unsigned char>(bytes.begin(), bytes.end()), false);
            });
            set.enqueueSound("Snd_buttonConfirm", "Snd_buttonConfirm");
            // load() starts the queue and the loop below steps it until it is empty, so the sound
            // is present when checked next.
            set.load([](double) {});
            while (set.queued() > 0) set.step();
        }
        ASSERT_TRUE(set.getSound("Snd_buttonConfirm"));
        eng::Audio::setHasOutput(true);
        SoundManager::reset();
        eng::Audio::setRecording(true);
        // The record belongs to the whole program, so it is emptied here for clickSounds() to
        // count from zero in each test.
        eng::Audio::clearPlays();
        // The handler notes which side effects came before the event. A button that raised its
        // event before playing the sound would leave "name after log" and fail the comparison.
        btnSub = stage().on<ButtonEvent>(ButtonEvent::BUTTON_EVT, [this](ButtonEvent& e) {
            // What had happened when the event arrived.
            events.push_back(e.buttonName + (logged("click : ") ? " after log" : "") +
                             (clickSounds() > 0 ? " after sound" : ""));
        });
    }
    // Puts the program-wide audio and sound manager state back before the base fixture is torn
    // down, so later tests do not inherit it.
    void TearDown() override {
        eng::Audio::setRecording(false);
        eng::Audio::clearPlays();
        eng::Audio::setHasOutput(false);
        SoundManager::reset();
        MenuTest::TearDown();
    }
    eng::Ref<MenuBtnBase> put(const std::string& title, const std::string& name) {
        auto b = eng::make<MenuBtnBase>(title, name);
        b->setPosition(100, 100);
        stage().addChild(b);
        return b;
    }
    // Counts a play only when both the name and the 15 ms start offset match, so a click played
    // from its beginning counts as none.
    int clickSounds() const {
        int n = 0;
        for (const auto& p : eng::Audio::plays())
            if (p.name == "Snd_buttonConfirm" && p.startMs == 15) ++n;
        return n;
    }
    std::vector<std::string> events;
    eng::Subscription btnSub;
};

}  // namespace

TEST_F(MenuButton, ATapLogsPlaysTheClickAndRaisesItsNameOnTheStage) {
    auto b = put("START", "btnMnMenuStart");
    std::vector<std::string> order;
    // The owner's handler looks at `events` when it runs, so the text it stores tells whether the
    // stage had already received the ButtonEvent.
    auto own =
        b->on("triggered", [&] { order.push_back(events.empty() ? "owner before event" : "owner after event"); });
    ASSERT_TRUE(click("btnMnMenuStart")["ok"].get<bool>());
    EXPECT_TRUE(logged("click : btnMnMenuStart"));
    EXPECT_EQ(clickSounds(), 1);
    // Comparing the whole list also proves that the event was raised exactly once.
    EXPECT_EQ(events, (std::vector<std::string>{"btnMnMenuStart after log after sound"}));
    EXPECT_EQ(order, (std::vector<std::string>{"owner after event"}));
}

TEST_F(MenuButton, WithoutDispatchItStillLogsAndClicksButRaisesNothing) {
    auto b = put("QUIT LEVEL", "btnPauseQuit");
    // The flag holds back the ButtonEvent alone; the log line, the sound and the owner's
    // "triggered" are all still expected.
    b->dispatchBtnEvent = false;
    int owner = 0;
    auto own = b->on("triggered", [&] { ++owner; });
    click("QUIT LEVEL");  // found by its label too
    EXPECT_TRUE(logged("click : btnPauseQuit"));
    EXPECT_EQ(clickSounds(), 1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(owner, 1);
}

TEST_F(MenuButton, AnEmptyNameStillRaisesItsEvent) {
    put("SHARING", "");
    click("SHARING");
    // The entry starts with a space because the name in front of it is empty. With no name to look
    // for, the click has to find the button by its label.
    EXPECT_EQ(events, (std::vector<std::string>{" after log after sound"}));
}

TEST_F(MenuButton, TheDriverListsItByEventNameAndLabel) {
    put("HOW TO PLAY", "btnMnMenuHowTo");
    auto listed = buttons();
    // The driver's entry is the event name, a bar, then the label.
    EXPECT_NE(std::find(listed.begin(), listed.end(), "btnMnMenuHowTo|HOW TO PLAY"), listed.end());
}

namespace {
class CurrencyBar : public MenuTest {};
}  // namespace

TEST_F(CurrencyBar, CountersComeFromTheProfileAndFollowUpdate) {
    User::gems = 1250;
    User::socialPoints = 7;
    auto bar = eng::make<Currency>(false, false);
    EXPECT_EQ(bar->gemsText(), "1250");
    EXPECT_EQ(bar->socialPointsText(), "7");
    // This is 2^32 - 1, so the text must be made from an unsigned value; as a signed 32-bit number
    // it would read -1.
    User::gems = 4294967295u;  // the portal's largest balance
    User::socialPoints = 12;
    bar->update();
    EXPECT_EQ(bar->gemsText(), "4294967295");
    EXPECT_EQ(bar->socialPointsText(), "12");  // the hidden counter is kept up to date
}

TEST_F(CurrencyBar, ThePlusButtonRaisesGemShopOnTheBarOnly) {
    // The extra container between bar and stage would catch an event that bubbled only part of the
    // way up.
    auto host = eng::make<eng::Container>();
    auto bar = eng::make<Currency>(true);
    host->addChild(bar);
    stage().addChild(host);
    // Called once the bar is on the stage, as it centres on the stage width: a bar 200 wide on a
    // stage 800 wide would get x = 300.
    bar->position();
    EXPECT_DOUBLE_EQ(bar->y(), 16);
    EXPECT_NEAR(bar->x() + bar->width() / 2, stage().stageWidth() / 2, 1e-9);

    int onBar = 0, onHost = 0, onStage = 0;
    auto s1 = bar->on(Currency::GEMS_SHOP, [&] { ++onBar; });
    auto s2 = host->on(Currency::GEMS_SHOP, [&] { ++onHost; });
    auto s3 = stage().on(Currency::GEMS_SHOP, [&] { ++onStage; });
    ASSERT_TRUE(click(Currency::GEMS_SHOP)["ok"].get<bool>());
    EXPECT_EQ(onBar, 1);
    // Neither counter can go down, so a sum of zero means both are zero.
    EXPECT_EQ(onHost + onStage, 0);

    bar->destroy();  // stops listening to the plus button
    // The click's own result is not checked, so the test holds whether or not the driver still
    // finds the button.
    click(Currency::GEMS_SHOP);
    EXPECT_EQ(onBar, 1);
}

TEST_F(CurrencyBar, WithoutThePlusThereIsNothingToPress) {
    auto bar = eng::make<Currency>();
    stage().addChild(bar);
    EXPECT_EQ(bar->plusButton(), nullptr);
    // The empty list shows that the bar brings no other pressable part either.
    EXPECT_TRUE(buttons().empty());
}
