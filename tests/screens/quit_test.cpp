// The quit question over the options pop-up: exit sends the app to the back after the close on
// Android only; cancel and the back key just close it.
#include "platform/Device.h"
#include "screens/UIOption.h"
#include "screens/UIQuitGame.h"
#include "settings_fixture.h"

namespace screenstest {
namespace {

class QuitTest : public SettingsTest {};

TEST_F(QuitTest, ExitSendsTheAppBackAfterTheCloseOnAndroidOnly) {
    struct Case {
        bool android;
        const char* button;
        int sentBack;
    } cases[] = {
        {true, "Panel/BtnExit", 1},
        {false, "Panel/BtnExit", 0},
        {true, "Panel/BtnCancel", 0},
        {true, nullptr, 0},  // the back key
    };
    for (const Case& c : cases) {
        Restart();
        Boot();
        auto& android = platform::Device::Current().Android();
        android.SetIsAndroid(c.android);
        int sentBack = 0;
        android.SetMoveTaskToBackHook([&] { ++sentBack; });
        game::GamePlayingState before;
        ASSERT_TRUE(board().Table().SaveCardList(before));
        control->ShowOption();
        Settle();
        Tap(control->uiOption->GetNode()->Find("Panel/BtnQuit"));
        Settle();
        engine::Ref<screens::UIQuitGame> quit = control->uiQuitGame;
        ASSERT_TRUE(quit);
        if (c.button) {
            Tap(quit->GetNode()->Find(c.button));
        } else {
            PressBack();
        }
        EXPECT_EQ(sentBack, 0);  // not before the close has completed
        EXPECT_TRUE(FramesUntil([&] { return !quit; }));
        EXPECT_EQ(sentBack, c.sentBack);
        ASSERT_TRUE(control->uiOption);
        EXPECT_TRUE(control->uiOption->IsShow());
        game::GamePlayingState after;
        ASSERT_TRUE(board().Table().SaveCardList(after));
        EXPECT_EQ(after.mAllCardIDList, before.mAllCardIDList);
    }
}

}  // namespace
}  // namespace screenstest
