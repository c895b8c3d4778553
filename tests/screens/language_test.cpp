// The language list: the saved language's toggle on from the first frame, a tap applies and saves
// at once, term texts everywhere follow at once, code-written texts on close.
#include "engine/render/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/Localization.h"
#include "records/DataSetting.h"
#include "screens/UILanguage.h"
#include "screens/UIOption.h"
#include "settings_fixture.h"

namespace screenstest {
namespace {

using records::DataSetting;
using Language = DataSetting::Language;

class LanguageTest : public SettingsTest {
  protected:
    // Runs a single frame, so the caller sees the list as it first appears, still opening. Tests
    // that tap or measure call Settle() afterwards.
    screens::UILanguage* Open() {
        control->ShowTipLanguage(true);
        Frame();
        return control->uiLanguage.Get();
    }
    // The order must match DataSetting::Language, because the tests index this list with the
    // enum's value: French is 3, Indonesian 10.
    std::vector<engine::Toggle*> Toggles(screens::UILanguage* l) {
        return {l->mEnglish, l->mChineseSimple, l->mChineseComplex, l->mFrench,
                l->mGerman,  l->mKorean,        l->mPortuguese,     l->mRussian,
                l->mSpanish, l->mJanpansese,    l->mIndonesian};
    }
    // The path starts at the game screen's root and must lead to a node with a Text, as neither
    // lookup is checked.
    std::string Caption(const char* path) {
        return game()->GetNode()->Find(path)->GetComponent<engine::Text>()->GetText();
    }
    std::string ModeCaption() { return game()->mTextModeName->GetText(); }
};

// Indonesian is the last of the eleven entries, so its row is the one that shows whether the list
// scrolls to the saved language.
TEST_F(LanguageTest, OpensWithOnlyTheSavedLanguageOnInViewAndSavesItOnceMore) {
    for (Language saved : {Language::French, Language::Indonesian}) {
        Restart();
        Boot();
        DataSetting::Instance().SetLanguage(saved);
        // Counted after SetLanguage, so that a write made by this set-up is not taken for one made
        // by opening the list.
        const int flushes = Flushes();
        screens::UILanguage* list = Open();
        ASSERT_NE(list, nullptr);
        auto toggles = Toggles(list);
        for (int i = 0; i < DataSetting::kLanguageCount; ++i) {
            ASSERT_NE(toggles[i], nullptr);
            EXPECT_EQ(toggles[i]->IsOn(), i == static_cast<int>(saved)) << i;
        }
        EXPECT_EQ(Flushes(), flushes + 1);  // the template had it off: its handler set it again
        EXPECT_EQ(DataSetting::Instance().GetLanguage(), saved);
        Settle();
        const engine::Rect row = toggles[static_cast<int>(saved)]->GetNode()->WorldRect();
        const engine::Rect view = list->mScrollRect->GetNode()->WorldRect();
        // The whole row has to lie inside the visible area, top and bottom edge, with half a unit
        // allowed for rounding.
        EXPECT_GE(row.y, view.y - 0.5f);
        EXPECT_LE(row.YMax(), view.YMax() + 0.5f);
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

TEST_F(LanguageTest, EachTapAppliesAtOnceAndSavesOnceTermTextsFollowNowCodeTextsOnClose) {
    Boot();
    control->ShowOption();
    Settle();
    screens::UILanguage* list = Open();
    Settle();
    EXPECT_EQ(ModeCaption(), "Classic");
    // The toggle is a pointer to member, so the table can name it without a list at hand;
    // list->*s.toggle resolves it when tapped.
    struct Step {
        engine::Toggle* screens::UILanguage::*toggle;
        Language language;
        const char* timeCaption;
    } steps[] = {
        {&screens::UILanguage::mGerman, Language::German, "ZEIT"},
        {&screens::UILanguage::mSpanish, Language::Spanish, "TIEMPO"},
    };
    for (const Step& s : steps) {
        // Read anew for each step, so every tap must account for exactly one write. A save for the
        // toggle going off as well as for the one going on would make it two.
        const int flushes = Flushes();
        Tap(list->*s.toggle);
        EXPECT_EQ(DataSetting::Instance().GetLanguage(), s.language);
        EXPECT_EQ(platform::Localization::Instance().CurrentLanguageCode(),
                  DataSetting::LanguageCode(s.language));
        EXPECT_EQ(Flushes(), flushes + 1);
        EXPECT_EQ(Caption("Safe/Hud/Time/Caption"), s.timeCaption);  // bound to a term: at once
        EXPECT_EQ(ModeCaption(), "Classic");                         // written by code: on close
    }
    // The Ref turns false once the list is destroyed, while the plain pointer would dangle. It is
    // taken before the back key, while the list is still alive.
    engine::Ref<screens::UILanguage> ref(list);
    PressBack();
    EXPECT_TRUE(FramesUntil([&] { return !ref; }));
    EXPECT_EQ(ModeCaption(), "Clásico");
    // The flag's number is the language's position in the enum; Spanish is 8, counting English as
    // 0.
    EXPECT_EQ(control->uiOption->mLanguageTagImage->GetSprite().name, "UI/flag_8");
    // The options pop-up beneath, open all along, reads in Spanish too.
    EXPECT_EQ(control->uiOption->GetNode()
                  ->Find("Panel/BtnQuit/Label/Text")
                  ->GetComponent<engine::Text>()
                  ->GetText(),
              "Salir del juego");
}

TEST_F(LanguageTest, ClosingWithoutAChangeStillRefreshesAndTheListHoldsStillWhileOpening) {
    Boot();
    // A text that no language gives the caption. If it is replaced on closing, the refresh ran
    // although the language stayed the same.
    game()->mTextModeName->SetText("stale");
    screens::UILanguage* list = Open();
    // Scrolling is off while the list opens and comes on once it has settled, so a drag cannot
    // move the list during the opening.
    EXPECT_FALSE(list->mScrollRect->Enabled());
    Settle();
    EXPECT_TRUE(list->mScrollRect->Enabled());
    engine::Ref<screens::UILanguage> ref(list);
    PressBack();
    EXPECT_TRUE(FramesUntil([&] { return !ref; }));
    EXPECT_EQ(ModeCaption(), "Classic");
}

// The choice is made in one run and read in the next. After the restart both kinds of text, bound
// to a term and written by code, must be Korean without the list being opened.
TEST_F(LanguageTest, TheNextStartReadsInTheStoredLanguageNotTheDevices) {
    Boot();
    control->ShowTipLanguage(false);
    Settle();
    Tap(control->uiLanguage->mKorean);
    Restart();  // the device still says "en"
    Boot();
    EXPECT_EQ(DataSetting::Instance().GetLanguage(), Language::Korean);
    EXPECT_EQ(Caption("Safe/Hud/Score/Caption"), "점수");
    EXPECT_EQ(ModeCaption(), "클래식");
    // Chinese, Japanese and Korean share code points for characters drawn differently in each, so
    // the font region has to follow the stored language too.
    EXPECT_EQ(engine::FontLibrary::CurrentCjkRegion(), engine::CjkRegion::Korean);
}

}  // namespace
}  // namespace screenstest
