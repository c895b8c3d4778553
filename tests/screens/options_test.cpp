// The options pop-up over a dealt game: the switches follow the record from the first frame, each
// tap stores its switch at once, the draw-mode notice, the hand switch mid-game, and the badge.
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/model/GamePlayingState.h"
#include "records/DataSetting.h"
#include "screens/UIOption.h"
#include "settings_fixture.h"
#include "sound/Speaker.h"

namespace screenstest {
namespace {

using records::DataSetting;

class OptionsTest : public SettingsTest {
  protected:
    screens::UIOption* Open() {
        control->ShowOption();
        Frame();
        return control->uiOption.Get();
    }
    bool NoticeShown(screens::UIOption* option) { return option->mTipHandType->ActiveSelf(); }
};

TEST_F(OptionsTest, FirstFrameSetsEachSwitchFromTheRecordThroughItsOwnHandler) {
    Boot();
    ASSERT_FALSE(game()->isDraw3Card);
    auto& setting = DataSetting::Instance();
    ASSERT_TRUE(sound::Speaker::Instance().SoundIsOn());
    ASSERT_FALSE(sound::Speaker::Instance().MusicIsOn());
    const engine::Vec3 undoAt = game()->mBtnUndo->GetNode()->LocalPosition();
    // Changed behind the screens' back, so only a handler run can bring the rest of the game along.
    // The template's switches are all off: music, draw three and the left hand differ, sound does not.
    setting.SetGameMusic(true);
    setting.SetGameSound(false);
    setting.SetGameCardNum(false);
    setting.SetGameHandType(true);

    screens::UIOption* option = Open();
    ASSERT_NE(option, nullptr);
    EXPECT_TRUE(option->ToggleMusic->IsOn());
    EXPECT_FALSE(option->ToggleSound->IsOn());
    EXPECT_TRUE(option->ToggleCardNum->IsOn());
    EXPECT_TRUE(option->ToggleHandTpye->IsOn());
    EXPECT_TRUE(sound::Speaker::Instance().MusicIsOn());         // its handler ran
    EXPECT_TRUE(sound::Speaker::Instance().SoundIsOn());         // its handler did not
    EXPECT_EQ(game()->mBtnOption->LocalPosition().x, undoAt.x);  // the hand handler mirrored the buttons
    EXPECT_FALSE(NoticeShown(option));  // shown by the draw handler against the draw-one table, then hidden
    const DataSetting::SettingSave& saved = setting.Record();
    EXPECT_TRUE(saved.mMusic);
    EXPECT_FALSE(saved.mSound);
    EXPECT_FALSE(saved.mCardOne);
    EXPECT_TRUE(saved.mHandtype);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(OptionsTest, EachTapStoresItsSwitchAloneAndAtOnce) {
    Boot();
    screens::UIOption* option = Open();
    Settle();
    struct Case {
        engine::Toggle* screens::UIOption::*toggle;
        bool (DataSetting::*read)() const;
        bool storedAfterTap;
    } cases[] = {
        {&screens::UIOption::ToggleMusic, &DataSetting::GetGameMusic, true},
        {&screens::UIOption::ToggleSound, &DataSetting::GetGameSound, false},
        {&screens::UIOption::ToggleCardNum, &DataSetting::GetGameCardNum, false},  // on: draw three
        {&screens::UIOption::ToggleHandTpye, &DataSetting::GetGameHandType, true},
    };
    auto& setting = DataSetting::Instance();
    for (const Case& c : cases) {
        const DataSetting::SettingSave before = setting.Record();
        const int flushes = Flushes();
        Tap(option->*c.toggle);
        EXPECT_EQ((setting.*c.read)(), c.storedAfterTap);
        EXPECT_EQ(Flushes(), flushes + 1);
        const auto& after = setting.Record();
        int changed = (after.mMusic != before.mMusic) + (after.mSound != before.mSound) +
                      (after.mCardOne != before.mCardOne) + (after.mHandtype != before.mHandtype);
        EXPECT_EQ(changed, 1);
    }
    EXPECT_TRUE(sound::Speaker::Instance().MusicIsOn());
    EXPECT_FALSE(sound::Speaker::Instance().SoundIsOn());
}

TEST_F(OptionsTest, DrawModeNoticeShowsOnTheFirstChangeAgainstTheTableAndStays) {
    struct Case {
        bool tableDrawsThree;
        std::vector<bool> noticeAfterEachTap;
    } cases[] = {
        {false, {true, true}},  // draw one: on shows it, off again leaves it
        {true, {true, true}},   // draw three: off shows it, on again leaves it
        {false, {}},            // no change: none
    };
    for (const Case& c : cases) {
        Restart();
        DataSetting::Instance().SetGameCardNum(!c.tableDrawsThree);
        Boot();
        ASSERT_EQ(game()->isDraw3Card, c.tableDrawsThree);
        const int moves = game()->mMoveNum();
        screens::UIOption* option = Open();
        Settle();
        EXPECT_FALSE(NoticeShown(option));
        bool on = c.tableDrawsThree;
        for (bool shown : c.noticeAfterEachTap) {
            Tap(option->ToggleCardNum);
            on = !on;
            EXPECT_EQ(option->ToggleCardNum->IsOn(), on);
            EXPECT_EQ(NoticeShown(option), shown);
            EXPECT_EQ(DataSetting::Instance().GetGameCardNum(), !on);
        }
        EXPECT_EQ(game()->isDraw3Card, c.tableDrawsThree);  // the table keeps its mode
        EXPECT_EQ(game()->mMoveNum(), moves);
    }
}

TEST_F(OptionsTest, HandSwitchMidGameMirrorsButtonsAndPilesAndLeavesTheGame) {
    Boot();
    game::GamePlayingState before;
    ASSERT_TRUE(board().Table().SaveCardList(before));
    const float optionX = game()->mBtnOption->LocalPosition().x;
    const float undoX = game()->mBtnUndo->GetNode()->LocalPosition().x;
    const int stockCard = board().Table().GetSlotByUC(game::DECK_SLOT_ID).mCardList.front().mId;
    const float stockX = board().CardById(stockCard)->GetNode()->Position().x;
    screens::UIOption* option = Open();
    Settle();
    Tap(option->ToggleHandTpye);
    Frames(30);
    EXPECT_FLOAT_EQ(game()->mBtnOption->LocalPosition().x, undoX);
    EXPECT_FLOAT_EQ(game()->mBtnUndo->GetNode()->LocalPosition().x, optionX);
    const float stockNowX = board().CardById(stockCard)->GetNode()->Position().x;
    EXPECT_GT(std::abs(stockNowX - stockX), 300) << "the stock moves to the other side";
    game::GamePlayingState after;
    ASSERT_TRUE(board().Table().SaveCardList(after));
    EXPECT_EQ(after.mAllCardIDList, before.mAllCardIDList);
    EXPECT_EQ(after.mAllCardFlipList, before.mAllCardFlipList);
    EXPECT_EQ(after.mElementList, before.mElementList);
    EXPECT_TRUE(option->IsShow());
}

TEST_F(OptionsTest, EverySwitchIsKeptAcrossARestart) {
    Boot();
    const float undoX = game()->mBtnUndo->GetNode()->LocalPosition().x;
    screens::UIOption* option = Open();
    Settle();
    for (engine::Toggle* toggle :
         {option->ToggleMusic, option->ToggleSound, option->ToggleCardNum, option->ToggleHandTpye})
        Tap(toggle);
    Restart();
    Boot();
    EXPECT_TRUE(sound::Speaker::Instance().MusicIsOn());
    EXPECT_FALSE(sound::Speaker::Instance().SoundIsOn());
    EXPECT_TRUE(game()->isDraw3Card);  // the new start's game takes the stored mode
    EXPECT_FLOAT_EQ(game()->mBtnOption->LocalPosition().x, undoX);  // still left-handed
    option = Open();
    EXPECT_TRUE(option->ToggleMusic->IsOn());
    EXPECT_FALSE(option->ToggleSound->IsOn());
    EXPECT_TRUE(option->ToggleCardNum->IsOn());
    EXPECT_TRUE(option->ToggleHandTpye->IsOn());
}

TEST_F(OptionsTest, BadgeShowsTheSavedLanguage) {
    Boot();
    DataSetting::Instance().SetLanguage(DataSetting::Language::Korean);
    screens::UIOption* option = Open();
    EXPECT_EQ(option->mLanguageTagImage->GetSprite().name, "UI/flag_5");
    EXPECT_EQ(option->mLanguageTagSprites.size(), 11u);
}

}  // namespace
}  // namespace screenstest
