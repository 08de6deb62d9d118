// Atlas groups: request paths, one queue for common + compiled-in + menu,
// a failing file still ends the load, prefix order, release by group, the
// callback slot, and the texture cache never outliving the game atlases.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "am/Assets.h"
#include "am/AssetsLoader.h"
#include "display/KelmoraLoader.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/AssetSource.h"
#include "helpers/AssetsHolder.h"

namespace fs = std::filesystem;

namespace {

// One atlas: a small page and one 2 x 2 region per name.
void writeAtlas(const fs::path& dir, const std::string& name, const std::string& ext,
                const std::vector<std::string>& regions, bool withXml = true) {
    fs::create_directories(dir);
    // The page is two rows taller than its regions need: four names give a height of 10, with
    // regions at y 0, 2, 4 and 6.
    eng::Bitmap(8, 2 * int(regions.size()) + 2, 0xFFFFFFFF).savePng((dir / (name + "." + ext)).string());
    // Leaves a page without its description, which is how the fixture makes an atlas that fails to
    // load.
    if (!withXml) return;
    std::ofstream xml(dir / (name + ".xml"));
    xml << "<TextureAtlas imagePath=\"" << name << "." << ext << "\" scale=\"1\">";
    int y = 0;
    for (const std::string& r : regions) {
        xml << "<SubTexture name=\"" << r << "\" x=\"0\" y=\"" << y << "\" width=\"2\" height=\"2\"/>";
        y += 2;
    }
    xml << "</TextureAtlas>";
}

// Compares the whole string with the manager's request log, so a path has to include its
// "?version=1" suffix to be found.
bool requested(const std::string& source) {
    for (const std::string& r : Assets::getInstance().manager().requests())
        if (r == source) return true;
    return false;
}

// Builds a small tree of atlas files on disk and points the asset source at it, so the tests run
// the real loading path. The manager, the loader view and the texture holder are shared by the
// whole process, so both set-up and tear-down reset state there.
class AssetGroups : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        root = fs::temp_directory_path() / ("nimbrax-assets-" + std::to_string(::getpid()));
        // Clears whatever an earlier run with the same process id may have left behind.
        fs::remove_all(root);
        // "c/b_0002" is written before "c/b_0001" on purpose: the prefix test can then tell name
        // order from file order.
        writeAtlas(root / "atlas/common/4", "common", "png", {"Background", "c/b_0002", "c/b_0001", "c/a"});
        writeAtlas(root / "atlas/common/4", "common-hd", "png", {"hd"});
        writeAtlas(root / "atlas/menu/4", "menu0", "png", {"m0"});
        writeAtlas(root / "atlas/menu/4", "menu1", "png", {"m1"}, false);  // its description is missing
        writeAtlas(root / "atlas/menu/4", "menu_background", "jpg", {"MainMenuBg"});
        writeAtlas(root / "atlas/game/4", "game0", "png", {"menuSt/MenuSmallBgRect", "mainSheet/bonusIco_00"});
        writeAtlas(root / "atlas/game/4", "game1", "png", {"enemiesSheet/e_1_0001", "enemiesSheet/e_5_0024"});
        writeAtlas(root / "atlas/game/4", "game2", "png", {"Gem"});
        writeAtlas(root / "atlas/game/4", "game-hd0", "png", {"ghd"});
        writeAtlas(root / "atlas/game/4", "game_background1", "jpg", {"m1_bg"});
        writeAtlas(root / "atlas/game/4", "game_background2", "jpg", {"m4_bg"});
        eng::AssetSource::setRoot(root.string());
        // The manager outlives each test, so textures and recorded requests from an earlier one
        // must not count here.
        Assets::getInstance().manager().purge();
        KelmoraLoader::getInstance().setStage(stage);
    }
    void TearDown() override {
        KelmoraLoader::getInstance().hide();
        // The holder lets go of its textures before the purge takes the atlases away, so it is not
        // left filled with textures of a purged group.
        AssetsHolder::clear();
        Assets::getInstance().manager().purge();
        fs::remove_all(root);
    }

    fs::path root;
    eng::Ref<eng::Stage> stage = eng::make<eng::Stage>(808, 1152);
};

}  // namespace

TEST_F(AssetGroups, FirstMenuLoadTakesCommonEmbeddedAndMenuInOneQueue) {
    AssetsLoader::init(4);
    KelmoraLoader::getInstance().show();
    std::vector<double> ratios;
    auto progress =
        Assets::getInstance().on(Assets::PROGRESS, [&](eng::Event& e) { ratios.push_back(e.data.get<double>()); });
    int calls = 0;
    apptest::LogCapture log;
    AssetsLoader::loadMenu([&] { ++calls; });

    EXPECT_EQ(calls, 1);
    for (const char* path : {"atlas/common/4/common.png?version=1", "atlas/common/4/common.xml?version=1",
                             "atlas/common/4/common-hd.png?version=1", "atlas/menu/4/menu0.png?version=1",
                             "atlas/menu/4/menu1.xml?version=1", "atlas/menu/4/menu_background.jpg?version=1",
                             "atlas/menu/4/menu_background.xml?version=1", "Snd_wallHit", "font_btn.png"})
        EXPECT_TRUE(requested(path)) << path;
    // 5 atlases, 3 fonts, 12 sounds: one progress report per item but the last.
    ASSERT_EQ(ratios.size(), 19u);
    for (std::size_t i = 1; i < ratios.size(); ++i) EXPECT_GT(ratios[i], ratios[i - 1]);
    EXPECT_LT(ratios.back(), 1.0);
    EXPECT_DOUBLE_EQ(Assets::getInstance().ratio(), 1.0);
    // The report of 1 ended the load without moving the bar.
    EXPECT_DOUBLE_EQ(KelmoraLoader::getInstance().view()->bar()->scaleX(), ratios.back());

    // The failed atlas counts as done, is logged as an error and stays absent.
    EXPECT_TRUE(log.contains("[error] [Assets] atlas \"menu1\" failed to load")) << "error-level line expected";
    EXPECT_FALSE(Assets::getTexture("m1"));
    EXPECT_TRUE(Assets::getTexture("m0"));
    EXPECT_TRUE(Assets::getTexture("hd"));
}

TEST_F(AssetGroups, PrefixLookupIsInNameOrder) {
    AssetsLoader::init(4);
    // The completion is optional; an empty callback still loads everything before the call
    // returns.
    AssetsLoader::loadMenu({});
    std::vector<eng::Ref<eng::Texture>> frames = Assets::getTextures("c/b");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], Assets::getTexture("c/b_0001"));
    EXPECT_EQ(frames[1], Assets::getTexture("c/b_0002"));
    EXPECT_TRUE(Assets::getTextures("zz").empty());
}

// Follows one full change of group: menu loaded, menu released, game loaded, texture lists filled,
// game released. The common atlas has to survive each step.
TEST_F(AssetGroups, GroupsReplaceEachOtherAndCommonStays) {
    AssetsLoader::init(4);
    int menu = 0, game = 0;
    // A completion that starts the next load keeps that load's completion.
    AssetsLoader::loadMenu([&] {
        ++menu;
        // Runs inside the menu's own completion, so the loader must already be free to release
        // that group and accept a new load with its own callback.
        AssetsLoader::killMenu();
        AssetsLoader::loadGame([&] { ++game; });
    });
    // Both counters are checked straight after the outer call, so the nested game load has also
    // finished by then, and neither completion ran twice.
    EXPECT_EQ(menu, 1);
    EXPECT_EQ(game, 1);
    EXPECT_FALSE(Assets::getTexture("m0"));
    EXPECT_FALSE(Assets::getTexture("MainMenuBg"));
    EXPECT_TRUE(Assets::getTexture("Background"));
    EXPECT_TRUE(Assets::getTexture("m4_bg"));
    EXPECT_TRUE(requested("atlas/game/4/game_background2.jpg?version=1"));
    EXPECT_TRUE(requested("atlas/game/4/game-hd0.xml?version=1"));

    // The lists are filled from the textures loaded at this moment, so this has to come after the
    // game group has finished loading.
    AssetsHolder::initAssets();
    ASSERT_TRUE(AssetsHolder::filled());
    // A second reference is held to show, further down, that killGame disposes the texture even
    // while someone still refers to it.
    eng::Ref<eng::Texture> kept = AssetsHolder::menuRectBgTx;
    ASSERT_TRUE(kept);
    ASSERT_EQ(AssetsHolder::bonusTxs.size(), 18u);
    EXPECT_TRUE(AssetsHolder::bonusTxs[0]);
    EXPECT_FALSE(AssetsHolder::bonusTxs[1]);  // missing names leave empty slots
    EXPECT_EQ(AssetsHolder::bonusTxs[15], AssetsHolder::bonusTxs[17]);
    // Slots count from 0 and frame names from 1, so the last of the 24 slots, 23, belongs to the
    // name ending in 0024.
    ASSERT_EQ(AssetsHolder::enm_bomb_1_Txs.size(), 24u);
    EXPECT_EQ(AssetsHolder::enm_bomb_1_Txs[23], Assets::getTexture("enemiesSheet/e_5_0024"));  // four digits
    // The comparison above would also hold for two empty textures, so this line makes sure that
    // one was really found.
    EXPECT_TRUE(AssetsHolder::enm_bomb_1_Txs[23]);
    EXPECT_EQ(AssetsHolder::enm_block_1_Txs[0], Assets::getTexture("enemiesSheet/e_1_0001"));
    // Slot 1 stands for "e_1_0002", which the fixture's atlas does not contain.
    EXPECT_FALSE(AssetsHolder::enm_block_1_Txs[1]);

    // Releasing the group has to empty the holder as well; otherwise its lists would keep handing
    // out disposed textures.
    AssetsLoader::killGame();
    EXPECT_FALSE(AssetsHolder::filled());
    EXPECT_FALSE(AssetsHolder::menuRectBgTx);
    EXPECT_TRUE(AssetsHolder::bonusTxs.empty());
    EXPECT_TRUE(kept->isDisposed());
    EXPECT_FALSE(Assets::getTexture("m4_bg"));
    EXPECT_TRUE(Assets::getTexture("Background"));
}

TEST(AssetsHolderFrames, EnemyListsHaveTheirLengthsAndFourDigitNames) {
    const std::pair<const AssetsHolder::Txs*, std::size_t> lists[] = {
        {&AssetsHolder::enm_block_1_Txs, 32}, {&AssetsHolder::enm_block_2_Txs, 32},
        {&AssetsHolder::enm_mirror_Txs, 30},  {&AssetsHolder::enm_rebuild_Txs, 32},
        {&AssetsHolder::enm_bomb_1_Txs, 24},  {&AssetsHolder::enm_bomb_2_Txs, 32}};
    AssetsHolder::initAssets();  // nothing loaded: every slot empty, no error
    for (const auto& [list, n] : lists) {
        EXPECT_EQ(list->size(), n);
        for (const auto& t : *list) EXPECT_EQ(t, nullptr);
    }
    AssetsHolder::clear();
}
