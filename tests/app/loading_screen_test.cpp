// The loading screen: show and hide leave nothing behind, the bar follows the
// progress, the view takes no touches.
#include <gtest/gtest.h>

#include "display/KelmoraLoader.h"

TEST(LoadingScreen, ShowUpdateHide) {
    auto stage = eng::make<eng::Stage>(808, 1152);
    KelmoraLoader& loader = KelmoraLoader::getInstance();
    loader.setStage(stage);
    loader.hide();  // nothing shown: nothing happens
    EXPECT_EQ(stage->numChildren(), 0);

    loader.show();
    ASSERT_TRUE(loader.shown());
    ASSERT_EQ(stage->numChildren(), 1);
    eng::Ref<NMXLoader> view = loader.view();
    EXPECT_FALSE(view->touchable());
    ASSERT_TRUE(view->bar()) << "compiled-in preloaderBar missing";
    EXPECT_DOUBLE_EQ(view->bar()->scaleX(), 0);
    // The bar sits at the centred background's x + 2, y + 465.
    EXPECT_DOUBLE_EQ(view->bar()->x(), 154 + 2);
    EXPECT_DOUBLE_EQ(view->bar()->y(), 326 + 465);

    loader.update(0.25);
    EXPECT_DOUBLE_EQ(view->bar()->scaleX(), 0.25);

    loader.hide();
    EXPECT_FALSE(loader.shown());
    EXPECT_EQ(stage->numChildren(), 0);
    EXPECT_TRUE(view->isDisposed());
    loader.update(0.5);  // no view: ignored
    EXPECT_DOUBLE_EQ(view->bar()->scaleX(), 0.25);
}
