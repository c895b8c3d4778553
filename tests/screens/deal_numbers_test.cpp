// Deal numbers: the pad's bounds, the --deal flag's checks, and the number the menu shows and the
// pad plays naming the very row of the classic table that is dealt.
#include <gtest/gtest.h>

#include "app/GameFlags.h"
#include "engine/ui/Text.h"
#include "levels/ManagerLevel.h"
#include "platform/Device.h"
#include "records/DataStatistics.h"
#include "records/ExtraPlayState.h"
#include "screens/DealNumbers.h"
#include "screens/UIDealPad.h"
#include "screens/UIMenu.h"
#include "screens_fixture.h"

namespace {

// Each string is typed key by key and the result read two ways. A leading 0 adds nothing, a
// seventh digit is dropped (1234567 stays 123456), and the back key on an empty pad does nothing,
// so "<<5" gives 5.
TEST(DealPadInput, AcceptsOnlyNumbersOfTheTable) {
    struct Case {
        const char* typed;  // digits, '<' for the back key
        const char* digits;
        std::optional<int> number;  // against a table of 2667
    } cases[] = {
        {"", "", std::nullopt},
        {"0", "", std::nullopt},
        {"1", "1", 1},
        {"2667", "2667", 2667},
        {"2668", "2668", std::nullopt},
        {"26680<", "2668", std::nullopt},
        {"1234567", "123456", std::nullopt},
        {"92<<7", "7", 7},
        {"<<5", "5", 5},
    };
    for (const Case& c : cases) {
        // A new input for each case, so digits left by one string cannot lengthen the next.
        screens::DealPadInput input;
        for (const char* k = c.typed; *k; ++k) {
            if (*k == '<') {
                input.Back();
            } else {
                input.Press(*k - '0');
            }
        }
        EXPECT_EQ(input.Digits(), c.digits) << c.typed;
        // A number out of range stays visible as typed but yields no value: 26680 with one back
        // press reads 2668, one more than the 2667 rows.
        EXPECT_EQ(input.Number(2667), c.number) << c.typed;
    }
}

// Parsing knows nothing of the table's size, so it rejects what is no positive int, the
// overflowing 99999999999 included. The upper bound belongs to DealFlagError, which is given the
// size: 2667 of 2667 passes, 2668 does not.
TEST(DealFlag, RejectsWhatIsNoDealNumber) {
    for (const char* bad : {"0", "-3", "x", "12a", "", "99999999999"}) {
        app::ParsedGameArgs parsed = app::ParseGameArgs({"--deal", bad});
        EXPECT_FALSE(parsed.error.empty()) << bad;
        EXPECT_FALSE(parsed.flags.deal) << bad;
    }
    app::ParsedGameArgs parsed = app::ParseGameArgs({"--deal", "92"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.flags.deal, 92);
    EXPECT_EQ(app::DealFlagError(92, 2667), "");
    EXPECT_EQ(app::DealFlagError(2667, 2667), "");
    EXPECT_NE(app::DealFlagError(2668, 2667).find("1 to 2667"), std::string::npos);
}

class DealNumbers : public screenstest::ScreensTest {
  protected:
    // Waits until the menu is gone before returning, so that the caller's next tap on the menu
    // button meets the game screen. The text is copied first, while the menu still exists.
    std::string MenuCaption() {
        Tap(ui()->mBtnMenu);
        EXPECT_TRUE(Opened(control->uiMenu));
        std::string text = TextOf(control->uiMenu->mDealCaption);
        control->uiMenu->Close(false);
        EXPECT_TRUE(Gone(control->uiMenu));
        return text;
    }
    // The pad is looked up by type on the canvas in every frame until it shows. A failed EXPECT
    // does not stop the helper, so the result can be null and the caller has to check it.
    screens::UIDealPad* OpenPad() {
        Tap(ui()->mBtnMenu);
        EXPECT_TRUE(Opened(control->uiMenu));
        TapIn(control->uiMenu.Get(), "Panel/BtnDealNumber");
        screens::UIDealPad* pad = nullptr;
        EXPECT_TRUE(FramesUntil([&] {
            pad = control->canvas->GetComponentInChildren<screens::UIDealPad>();
            return pad && pad->IsShow();
        }));
        Frames(40);
        return pad;
    }
    // Deal numbers count from 1 and table rows from 0: deal 92 is row 91. The number must name an
    // existing row, as the result is dereferenced unchecked.
    std::vector<int> DealOf(int number) {
        return *levels::ManagerLevel::Instance().GetIndexNormalCardList(number - 1);
    }
};

TEST_F(DealNumbers, TheNumberShownIsTheRowPlayedAndThePadPlaysTheRowTyped) {
    ASSERT_NE(Boot(), nullptr);
    // A new install's first deal is the fixed one: its number is its row's.
    const int first = records::ExtraPlayState::Instance().GetDealNumber();
    // The constant is a row index, hence the 1 added to get the number shown.
    EXPECT_EQ(first, levels::ManagerLevel::FIRST_GAME_POSITION + 1);
    EXPECT_EQ(ui()->mBoard->Table().GetCurrentCardList(), DealOf(first));
    EXPECT_EQ(MenuCaption(), "Deal " + std::to_string(first));

    // Tapping the caption shares the deal.
    Tap(ui()->mBtnMenu);
    ASSERT_TRUE(Opened(control->uiMenu));
    TapIn(control->uiMenu.Get(), "Panel/DealNumber");
    EXPECT_EQ(platform::Device::Current().Android().LastSharedText(),
              "Klondike deal " + std::to_string(first));
    control->uiMenu->Close(false);
    ASSERT_TRUE(Gone(control->uiMenu));

    // Out of range: the error, and nothing starts.
    screens::UIDealPad* pad = OpenPad();
    ASSERT_NE(pad, nullptr);
    const int size = levels::ManagerLevel::Instance().NormalCount();
    // One past the last row: a table of 2667 gets 2668 typed.
    for (char digit : std::to_string(size + 1)) pad->PressDigit(digit - '0');
    pad->PressPlay();
    EXPECT_TRUE(pad->ShowsError());
    EXPECT_TRUE(pad->IsShow());

    // In range: that row, counted as a new game over the one in progress.
    for (int i = 0; i < 6; ++i) pad->PressBack();
    // Six back presses are enough to empty the pad, since it holds six digits at most; without
    // them 92 would be appended to the rejected number.
    for (char digit : std::string("92")) pad->PressDigit(digit - '0');
    const int played = records::DataStatistics::Instance().PlayTimes();
    TapIn(pad, "Panel/KeyPlay");
    ASSERT_TRUE(FramesUntil([&] { return !control->canvas->GetComponentInChildren<screens::UIDealPad>(); }));
    // The pad goes first and the new deal is ready later, so the count and the cards are read only
    // after both waits.
    ASSERT_TRUE(FramesUntil([&] { return ui()->isPlayingGame && !ui()->mMask->ActiveSelf(); }));
    EXPECT_EQ(records::DataStatistics::Instance().PlayTimes(), played + 1);
    EXPECT_EQ(ui()->mBoard->Table().GetCurrentCardList(), DealOf(92));
    EXPECT_EQ(MenuCaption(), "Deal 92");

    // A resumed game keeps its number.
    control->OnApplicationPause(true);
    Restart();
    ASSERT_NE(Boot(), nullptr);
    // Cards and caption are both checked, because the number has to survive the restart along with
    // the deal.
    EXPECT_EQ(ui()->mBoard->Table().GetCurrentCardList(), DealOf(92));
    EXPECT_EQ(MenuCaption(), "Deal 92");
    // The streamed part of a gtest check is evaluated only when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
