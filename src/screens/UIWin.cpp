/*
 * Presents the result of a won game and leads the player on from it. BeforeShow reads the figures
 * from the current UIGame, enters the score into the records and decides between the rate prompt
 * and the promotion row; AfterShow then runs the entrance animations and opens the prompt if it
 * was chosen. Both exits queue their next step in afterCloseCallback before calling Close, and do
 * nothing once closing has begun, so one opening leads to a single next step.
 */
#include "screens/UIWin.h"

#include "ads/AdConfig.h"
#include "ads/PromotedApps.h"
#include "app/UIControl.h"
#include "engine/assets/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/UIGame.h"
#include "records/DataCardStatistic.h"
#include "records/DataSetting.h"
#include "screens/DealNumbers.h"
#include "screens/NewGameAd.h"
#include "screens/UIDailyChallenge.h"
#include "services/GameAnalytics.h"
#include "services/GameDog.h"
#include "services/GameRate.h"
#include "services/Utils.h"
#include "sound/Speaker.h"

namespace screens {

namespace {
app::UIControl* Control() {
    return app::UIControl::gUIControl.Get();
}
}  // namespace

void UIWin::Awake() {
    mTextScore = GetWidget<engine::Text>("Panel/Score/Value");
    mTextMove = GetWidget<engine::Text>("Panel/Move/Value");
    mTextTime = GetWidget<engine::Text>("Panel/Time/Value");
    mTextDailyBest = GetWidget<engine::Text>("Panel/DailyBest/Value");
    mTextRecord = GetWidget<engine::Text>("Panel/Record/Value");
    mTextBtn = GetWidget<engine::Text>("Panel/BtnPlay/Label");
    mTodayBestRecord = GetWidget<engine::Node>("Panel/TodayBestRecord");
    mAllBestRecord = GetWidget<engine::Node>("Panel/AllBestRecord");
    mAd = GetWidget<engine::Node>("Panel/Ad");
    mAdIconImage = GetWidget<engine::Image>("Panel/Ad/Icon");
    GetWidget<engine::Button>("Panel/Ad")->OnClick().AddListener([this] { BtnAd(); });
    // Icons are loaded in the order of PromotedApps, so one index serves the app id, its sprite
    // and the ShowAdView call.
    for (int i = 0; i < static_cast<int>(ads::PromotedApps().size()); ++i)
        mAdIconSprites.push_back(engine::Assets::Instance().SpriteAt("PromoIcon", i));
    auto enter = [this](const char* path) {
        return engine::TweenAnimation::Find(*GetWidget<engine::Node>(path), "enter");
    };
    animTitle = enter("Panel/Title");
    animBg = enter("Panel/Bg");
    animWinLight = enter("Panel/WinLight");
    animScore = enter("Panel/Score");
    animMove = enter("Panel/Move");
    animTime = enter("Panel/Time");
    animDailyBest = enter("Panel/DailyBest");
    animRecord = enter("Panel/Record");
    animNewGame = enter("Panel/BtnPlay");
    GetWidget<engine::Button>("Panel/BtnPlay")->OnClick().AddListener([this] { BtnPlay(); });
    GetWidget<engine::Button>("Panel/BtnClose")->OnClick().AddListener([this] { BtnClose(); });

    mTodayBestRecord->SetActive(false);
    mAllBestRecord->SetActive(false);
    // The animated widgets stay hidden until AfterShow activates each one and restarts its
    // animation.
    for (engine::TweenAnimation* anim : EntranceAnimations()) {
        if (anim) anim->GetNode()->SetActive(false);
    }
}

// Awake hides and AfterShow plays exactly this list, so a new entrance animation must be added
// here as well as looked up in Awake. Entries can be null, and both loops test for it.
std::vector<engine::TweenAnimation*> UIWin::EntranceAnimations() const {
    return {animTitle, animBg,        animWinLight, animScore,  animMove,
            animTime,  animDailyBest, animRecord,   animNewGame};
}

// Without a control the answer is false, and the dialog takes its classic wording.
bool UIWin::IsDaily() const {
    app::UIControl* control = Control();
    return control && control->GetCurrentGameMode() == app::ManagerConfig::GameMode::daily;
}

void UIWin::BeforeShow() {
    app::UIControl* control = Control();
    // With no control or no game the three figures fall back to 0 and the dialog still opens.
    game::UIGame* ui = control ? control->uiGame.Get() : nullptr;
    const int score = ui ? ui->mScoreNum() : 0;
    const int moves = ui ? ui->mMoveNum() : 0;
    const int seconds = ui ? ui->mTimeNum() : 0;
    mTextScore->SetText(std::to_string(score));
    mTextMove->SetText(std::to_string(moves));
    // The caption is optional: a layout without this node, or without a Text on it, is simply left
    // as it is.
    if (auto* deal = GetNode()->Find("Panel/DealNumber")) {
        if (auto* text = deal->GetComponent<engine::Text>()) text->SetText(DealCaption(control));
    }
    const std::string time = Tarnwick::Utils::FormatTime(seconds);
    mTextTime->SetText(time);

    auto& stats = records::DataCardStatistic::Instance();
    // Both records are set before either best is read, so the texts below reflect this game. Keep
    // the two calls unconditional: joined with ||, a new all-time record would skip the update for
    // today.
    const bool allRecord = stats.SetAllRecord(score);
    const bool todayRecord = stats.SetTodayRecord(score);
    mTextRecord->SetText(std::to_string(stats.GetWinStatistic().mBestAllScore));
    mTextDailyBest->SetText(std::to_string(stats.GetWinStatistic().mBestTodayScore));
    mAllBestRecord->SetActive(allRecord);
    // A score that sets both records shows only the all-time badge, so the two badges never appear
    // together.
    mTodayBestRecord->SetActive(!allRecord && todayRecord);

    mTextBtn->SetText(records::DataSetting::Instance().GetTextByKey(IsDaily() ? "TIP_WIN_BUTTON_DONE"
                                                                              : "TIP_WIN_BUTTON_PLAY"));
    services::GameAnalytics::Instance().OnEvent("UseTime", time);
    // Asked once and kept for AfterShow, so the prompt and the promotion row cannot both come up
    // in one opening.
    mShowRate = services::GameRate::Instance().IsShowRate();
    if (mShowRate) {
        mAd->SetActive(false);
    } else {
        UpdateAd();
    }
}

void UIWin::UpdateAd() {
    if (services::GameDog::Instance().isDog() || !ads::AdConfig::Instance().recommendIsOpen()) {
        mAd->SetActive(false);
        return;
    }
    Tarnwick::Utils::GetAllInstalledApps();
    // Holds indexes into the app list, not positions among the remaining apps. With five apps of
    // which 0 and 2 are installed it becomes {1, 3, 4}, and a random draw of 1 makes mAdIndex 3.
    std::vector<int> candidates;
    const auto& apps = ads::PromotedApps();
    for (int i = 0; i < static_cast<int>(apps.size()); ++i) {
        if (!Tarnwick::Utils::IsAppInstalled(apps[i])) candidates.push_back(i);
    }
    if (candidates.empty()) {
        mAd->SetActive(false);
        return;
    }
    mAd->SetActive(true);
    mAdIndex = candidates[Tarnwick::Utils::GetRandomInt(static_cast<int>(candidates.size()))];
    mAdIconImage->SetSprite(mAdIconSprites[mAdIndex]);
    mAdAppId = apps[mAdIndex];
}

void UIWin::BtnAd() {
    if (IsClosing()) return;  // the closing choice is made: a promotion would open over the next screen
    if (app::UIControl* control = Control()) control->ShowAdView(mAdIndex);
    services::GameAnalytics::Instance().OnEvent("AdIcon", mAdAppId);
}

void UIWin::AfterShow() {
    sound::Speaker::Instance().PlayGameFinish();
    for (engine::TweenAnimation* anim : EntranceAnimations()) {
        if (!anim) continue;
        anim->GetNode()->SetActive(true);
        anim->Restart();
    }
    if (mShowRate) {
        if (app::UIControl* control = Control()) control->ShowTipRate();
    }
}

// The caller must have checked control and its uiGame, as both are used here at once. The game is
// given up before the closing animation, while the calendar opens after it. The page flag is set
// ahead of ShowDaily, and only if a calendar dialog already exists.
void UIWin::CloseToCalendar(app::UIControl* control) {
    control->uiGame->GameGiveUp();
    engine::Ref<app::UIControl> owner(control);
    afterCloseCallback.Add([owner] {
        if (!owner) return;
        if (owner->uiDailyChallenge) owner->uiDailyChallenge->mLastMonthPage = true;
        owner->ShowDaily();
    });
    Close(true);
}

void UIWin::BtnPlay() {
    // A second tap during the closing animation would deal twice, or deal and open the menu.
    if (IsClosing()) return;
    app::UIControl* control = Control();
    if (!control || !control->uiGame) return;
    if (IsDaily()) return CloseToCalendar(control);
    engine::Ref<app::UIControl> owner(control);
    // Control and game are tested again because either may have gone while the dialog was closing.
    // The interstitial is requested before the new deal, and SetBottomUp follows StartNewGame so
    // that it acts on the new game.
    afterCloseCallback.Add([owner] {
        if (!owner || !owner->uiGame) return;
        ShowNewGameInterstitial();
        owner->uiGame->StartNewGame();
        owner->uiGame->SetBottomUp();
    });
    Close(true);
}

void UIWin::BtnClose() {
    if (IsClosing()) return;
    app::UIControl* control = Control();
    if (!control || !control->uiGame) return;
    if (IsDaily()) return CloseToCalendar(control);
    // Unlike BtnPlay, which goes straight on to StartNewGame, this path gives the finished game up
    // at once, because no new deal follows and the menu opens instead.
    control->uiGame->GameGiveUp();
    engine::Ref<app::UIControl> owner(control);
    afterCloseCallback.Add([owner] {
        if (!owner || !owner->uiGame) return;
        owner->uiGame->SetBottomUp();
        owner->ShowMenu();
    });
    Close(true);
}

}  // namespace screens
