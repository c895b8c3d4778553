// The loading bar's pace, and the start-up: its stages one per frame with their progress, what the
// new day and the launch count decide, the banner listeners, the loading-complete action and the
// pause handler.
#include "app/UIControl.h"
#include "app_fixture.h"
#include "engine/core/Messenger.h"
#include "engine/ui/Templates.h"
#include "game/DataTheme.h"
#include "game/ManagerSprite.h"
#include "game/UIGame.h"
#include "levels/ManagerLevel.h"
#include "records/DataCardStatistic.h"
#include "records/DataStatistics.h"
#include "screens/UITipDailyChallenge.h"

namespace apptest {
using app::UIControl;
using app::UILoadingScene;

// Fixed ticks of 0.02 s: one per frame of the same length.
class LoadingSceneTest : public AppTest {
  protected:
    LoadingSceneTest() {
        loading = engine::Templates::Instance().Instantiate<UILoadingScene>("Prefabs/UILoadingScene", root());
        loading->SetTargetProgressSource([this] { return target; });
        loading->SetLoadingCompleteCallback([this] { completedAtTick = ticks; });
    }
    void Tick() {
        ++ticks;
        engine::Loop::Instance().Step(0.02);
    }
    float Fill() const { return loading->uiLoadingProgressBar->FillAmount(); }

    UILoadingScene* loading = nullptr;
    int target = 0;
    int ticks = 0;
    int completedAtTick = -1;
};

TEST_F(LoadingSceneTest, FromAFullTargetTheBarTakes99TicksAndCompletesOnThe100th) {
    target = 100;
    loading->Loading();
    EXPECT_TRUE(loading->GetNode()->ActiveSelf());
    EXPECT_FLOAT_EQ(Fill(), 0.01f);  // the first pass runs at once
    while (ticks < 98) Tick();
    EXPECT_LT(Fill(), 1.0f);
    Tick();
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_EQ(completedAtTick, -1);
    Tick();
    EXPECT_EQ(completedAtTick, 100);
    EXPECT_TRUE(loading->GetNode()->ActiveSelf());
    Tick();
    EXPECT_FALSE(loading->GetNode()->ActiveSelf());  // one frame later
    for (int i = 0; i < 20; ++i) Tick();
    EXPECT_EQ(completedAtTick, 100);  // once
}

TEST_F(LoadingSceneTest, TheBarNeverShowsMoreThanTheTargetAndWaitsAtAStall) {
    loading->Loading();
    for (int i = 0; i < 60; ++i) {
        if (i % 2 == 0 && target < 50) target += 10;  // climbs faster than the bar, then stalls
        Tick();
        EXPECT_LE(loading->Progress(), target);
        EXPECT_FLOAT_EQ(Fill(), loading->Progress() / 100.0f);
    }
    EXPECT_EQ(loading->Progress(), 50);
    for (int i = 0; i < 200; ++i) Tick();
    EXPECT_EQ(loading->Progress(), 50);
    EXPECT_EQ(completedAtTick, -1);  // no time-out
}

TEST_F(LoadingSceneTest, WithoutACallbackItStillHidesAtTheEnd) {
    loading->SetLoadingCompleteCallback(nullptr);
    target = 100;
    loading->Loading();
    for (int i = 0; i < 101; ++i) Tick();
    EXPECT_FALSE(loading->GetNode()->ActiveSelf());
}

namespace {

class CountingGame : public game::UIGame {
  public:
    void SaveData() override { ++saves; }
    int saves = 0;
};

}  // namespace

class StartupTest : public AppTest {
  protected:
    StartupTest() { RegisterTestComponents(); }
    void RegisterTestComponents() override { engine::Templates::Instance().Register<CountingGame>("UIGame"); }
    UIControl* Boot() {
        engine::Node* main = app::CreateMainScene(root());
        EXPECT_NE(main, nullptr);
        return main ? main->GetComponent<UIControl>() : nullptr;
    }
    // Boots and steps until the game screen has shown.
    UIControl* BootToGame() {
        UIControl* control = Boot();
        EXPECT_TRUE(FramesUntil([&] {
            return control->uiLoadingScene->Progress() == 100 &&
                   !control->uiLoadingScene->GetNode()->ActiveSelf();
        }));
        EXPECT_TRUE(control->uiGame->IsShow());
        return control;
    }
    CountingGame* Game(UIControl* control) { return static_cast<CountingGame*>(control->uiGame.Get()); }
    engine::Messenger& Bus() { return UIControl::Bus(); }
};

TEST_F(StartupTest, TwelveStagesOneAFrameWithTheirProgress) {
    UIControl* control = Boot();
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(UIControl::gUIControl);
    int appTimes = records::DataStatistics::Instance().AppTimes();
    std::vector<int> progress;
    std::vector<bool> loadingShown, levelsOpen, gameHidden, listening, counted;
    for (int i = 0; i < 13; ++i) {
        Frame();
        progress.push_back(control->mLoadingProgress);
        loadingShown.push_back(control->uiLoadingScene->GetNode()->ActiveSelf());
        levelsOpen.push_back(levels::ManagerLevel::Exists() && levels::ManagerLevel::Instance().dbManager);
        gameHidden.push_back(!control->uiGame->IsShow());
        listening.push_back(Bus().ListenerCount(UIControl::MESSAGE_AD_BANNER_SHOW) == 1 &&
                            Bus().ListenerCount(UIControl::MESSAGE_AD_BANNER_CLOSE) == 1);
        counted.push_back(records::DataStatistics::Instance().AppTimes() == appTimes + 1);
    }
    EXPECT_EQ(UIControl::gUIControl, control);
    EXPECT_EQ(engine::Loop::Instance().TargetFrameRate(), 60);
    EXPECT_EQ(progress, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100, 100}));
    // Stage 1 shows the loading screen, 6 opens the levels, 7 prepares (hides) the game screen,
    // 10 listens, 11 counts.
    auto from = [](int stage) {
        std::vector<bool> v(13, false);
        for (int i = stage; i < 13; ++i) v[i] = true;
        return v;
    };
    EXPECT_EQ(loadingShown, from(1));
    EXPECT_EQ(levelsOpen, from(6));
    EXPECT_FALSE(levels::ManagerLevel::Instance().GetAllLevelNormalData().empty());
    EXPECT_EQ(gameHidden, from(7));
    EXPECT_EQ(listening, from(10));
    EXPECT_EQ(counted, from(11));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StartupTest, LoadingCompleteOpensTheGameScreenAndTheBannerMessagesSwapItsLogoTag) {
    UIControl* control = BootToGame();
    EXPECT_GE(frame, 99);  // the bar climbs one point per fixed tick
    auto shownTags = [&] {
        std::vector<int> shown;
        const auto& tags = control->uiGame->mLogoTags;
        for (size_t i = 0; i < tags.size(); ++i) {
            if (tags[i]->ActiveSelf()) shown.push_back(static_cast<int>(i));
        }
        return shown;
    };
    EXPECT_EQ(shownTags(), std::vector<int>{0});  // first launch: read before it was counted
    Bus().Broadcast(UIControl::MESSAGE_AD_BANNER_SHOW);
    EXPECT_TRUE(shownTags().empty());
    Bus().Broadcast(UIControl::MESSAGE_AD_BANNER_CLOSE);
    EXPECT_EQ(shownTags(), std::vector<int>{1});  // the launch is counted by now

    Restart();
    control = BootToGame();
    EXPECT_EQ(shownTags(), std::vector<int>{1});
}

// Stored numbers at or past their limits: the app boots to the game screen, shows one logo tag, and
// says at most one thing about it.
TEST_F(StartupTest, StoredNumbersOutOfRangeStillBootToTheGame) {
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {records::DataStatistics::kSaveKey, R"({"playtimes":4,"wintimes":1,"apptimes":-5})"},
        {records::DataStatistics::kSaveKey, R"({"playtimes":4,"wintimes":1,"apptimes":2147483647})"},
        {records::DataStatistics::kSaveKey, R"({"playtimes":4,"wintimes":1,"apptimes":-2147483648})"},
        {game::DataTheme::ThemeSaveName, R"({"mBgId":-3,"mCardFaceId":9,"mCardBackId":2147483647})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        device().Store().SetString(c.key, c.text);
        Restart();
        errors.clear();
        UIControl* control = BootToGame();
        Bus().Broadcast(UIControl::MESSAGE_AD_BANNER_CLOSE);
        int shown = 0;
        for (engine::Node* tag : control->uiGame->mLogoTags) shown += tag->ActiveSelf();
        EXPECT_EQ(shown, 1);
        EXPECT_LE(errors.size(), 1u) << errors.front();
    }
}

TEST_F(StartupTest, TheDailyTipOpensOnANewDayOnlyWhenTheLaunchCountIsOdd) {
    // First launch: a new day, count 0: no tip; today's best score is reset.
    UIControl* control = BootToGame();
    Frames(5);
    EXPECT_FALSE(control->uiTipDailyChallenge);

    // Second launch on the same day: not a new day.
    Restart();
    control = BootToGame();
    Frames(5);
    EXPECT_FALSE(control->uiTipDailyChallenge);

    // Third launch (count 2) on a new day: even, no tip.
    device().GetClock().Set(2026, 3, 16);
    Restart();
    control = BootToGame();
    Frames(5);
    EXPECT_FALSE(control->uiTipDailyChallenge);

    // Fourth launch (count 3) on a new day: the tip opens after the game screen has shown.
    device().GetClock().Set(2026, 3, 17);
    Restart();
    control = BootToGame();
    Frames(2);
    ASSERT_TRUE(control->uiTipDailyChallenge);
    EXPECT_TRUE(control->uiTipDailyChallenge->IsShow());
    EXPECT_EQ(control->uiTipDailyChallenge->GetFloatParentDialog(), control->uiGame.Get());
}

TEST_F(StartupTest, TheChosenBackgroundAndItsEffectThreeSecondsLater) {
    struct Case {
        int bg;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {1, {false, true, false}},
        {30, {false, false, false}},  // beyond the effects: none, and the start-up goes on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bg);
        Restart();
        game::DataTheme::Instance().SetBgId(c.bg);
        UIControl* control = Boot();
        Frames(6);  // through stage 5
        EXPECT_EQ(control->mBottomBG->GetSprite().name,
                  game::ManagerSprite::Instance().mBgList.at(c.bg).name);
        EXPECT_EQ(control->mTopBG->Alpha(), 0);
        auto shown = [&] {
            std::vector<bool> v;
            for (auto& p : control->mBgParticles) v.push_back(p->ActiveSelf());
            return v;
        };
        Frames(179);
        EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
        Frame();  // 3 s after stage 5
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(control->mLoadingProgress, 100);
    }
}

TEST_F(StartupTest, PauseSavesOnlyAGameBeingPlayedAndResumeNothing) {
    UIControl* control = BootToGame();
    CountingGame* game = Game(control);
    struct Case {
        bool autoPlay, finished, playing, pause;
        int saves;
    };
    const Case cases[] = {
        {false, false, true, true, 1},  {false, false, true, false, 0},  // coming back
        {true, false, true, true, 0},                                    // automatic finish running
        {false, true, true, true, 0},                                    // after a win
        {false, false, false, true, 0},                                  // no game
    };
    for (const Case& c : cases) {
        game->saves = 0;
        game->isAutoPlay = c.autoPlay;
        game->mFinishedGame = c.finished;
        game->isPlayingGame = c.playing;
        control->OnApplicationPause(c.pause);
        EXPECT_EQ(game->saves, c.saves) << c.autoPlay << c.finished << c.playing << c.pause;
    }
}

TEST_F(StartupTest, OnePopupPerKindAndARequestForAnOpenKindIsDropped) {
    UIControl* control = BootToGame();
    std::vector<char> ran;
    control->ShowConfirm([&ran] { ran.push_back('a'); });
    auto* first = control->uiConfirm.Get();
    ASSERT_NE(first, nullptr);
    control->ShowConfirm([&ran] { ran.push_back('b'); });
    EXPECT_EQ(control->uiConfirm.Get(), first);
    EXPECT_EQ(control->canvas->GetComponentsInChildren<app::UIConfirm>().size(), 1u);
    Frames(30);
    first->Confirm();
    EXPECT_TRUE(FramesUntil([&] { return !control->uiConfirm; }));
    EXPECT_EQ(ran, std::vector<char>{'a'});

    control->ShowConfirm([&ran] { ran.push_back('c'); });  // closed and finished: a new one opens
    ASSERT_TRUE(control->uiConfirm);
    EXPECT_TRUE(control->uiConfirm->IsShow());
}

TEST_F(StartupTest, DoWaitForRunsItsCallbackAfterTheTime) {
    UIControl* control = Boot();
    Frame();
    bool ran = false;
    control->DoWaitFor(0.5, [&ran] { ran = true; });
    Frames(29);
    EXPECT_FALSE(ran);
    Frame();
    EXPECT_TRUE(ran);
    control->DoWaitFor(0.1, nullptr);  // no callback: nothing to run
    Frames(10);
}

}  // namespace apptest
