// The start-up: one stage a frame, each raising the loading progress, while the loading screen
// fills; then the game screen opens.
#include "ads/AdConfig.h"
#include "ads/AdLogicManager.h"
#include "app/UIControl.h"

#include <optional>
#include <utility>

#include "app/GameFlags.h"
#include "engine/assets/Assets.h"
#include "engine/core/Loop.h"
#include "game/DataTheme.h"
#include "game/DataUser.h"
#include "game/GameResults.h"
#include "game/ManagerSprite.h"
#include "game/UIGame.h"
#include "levels/LevelDatabase.h"
#include "levels/ManagerLevel.h"
#include "platform/Device.h"
#include "platform/ads/TestAdOverlay.h"
#include "records/DataCardStatistic.h"
#include "records/DataLogin.h"
#include "records/DataStatistics.h"
#include "screens/UIDailyChallenge.h"
#include "screens/UITheme.h"
#include "sound/Speaker.h"

namespace app {

namespace Wait = engine::Wait;

void UIControl::Start() {
    StartRoutine(StartUp());
}

engine::Routine UIControl::StartUp() {
    // 0
    engine::Loop::Instance().SetTargetFrameRate(TARGET_FRAME_RATE);
    gUIControl = this;
    mLoadingProgress = 0;
    co_await Wait::Frame();

    // 1
    ads::AdLogicManager::Instance().Init(canvas.Get());
    if (uiLoadingScene) {
        uiLoadingScene->Loading();
        uiLoadingScene->SetLoadingCompleteCallback([this] { OnLoadingComplete(); });
    }
    mLoadingProgress = 10;
    co_await Wait::Frame();

    // 2
    if (records::DataLogin::Instance().isNewDay()) {
        records::DataCardStatistic::Instance().CheckResetTodayBestScore(true);
        // Read before stage 11 counts this launch: the second launch of an install gets the tip.
        if (records::DataStatistics::Instance().AppTimes() % 2 == 1 && uiGame) {
            engine::Ref<UIControl> self(this);
            uiGame->afterShowCallback.Add([self] {
                if (self) self->ShowTipDailyChallenge();
            });
        }
    }
    mLoadingProgress = 20;
    co_await Wait::Frame();

    // 3
    game::ManagerSprite::Instance().LoadBigSprites();
    // The lists' files are read here, a stage a frame, while the bar fills: not before the first frame.
    engine::Assets::Instance().ReadImageFiles();
    mLoadingProgress = 30;
    co_await Wait::Frame();

    // 4
    game::ManagerSprite::Instance().LoadSmallSprites();
    engine::Assets::Instance().ReadImageFiles();
    mLoadingProgress = 40;
    co_await Wait::Frame();

    // 5
    if (mBottomBG) {
        int bg = game::DataTheme::Instance().GetBgId();
        const auto& list = game::ManagerSprite::Instance().mBgList;
        if (bg >= 0 && bg < static_cast<int>(list.size())) mBottomBG->SetSprite(list[bg]);
    }
    if (mTopBG) mTopBG->SetColor({1, 1, 1, 0});
    UpdateBgParticle();
    mLoadingProgress = 50;
    co_await Wait::Frame();

    // 6
    InitLevelData();
    mLoadingProgress = 60;
    co_await Wait::Frame();

    // 7
    if (uiGame) uiGame->InitWidgets();
    mLoadingProgress = 70;
    co_await Wait::Frame();

    // 8
    if (uiTheme) uiTheme->InitWidgets();
    mLoadingProgress = 80;
    co_await Wait::Frame();

    // 9
    if (uiDailyChallenge) uiDailyChallenge->InitWidgets();
    mLoadingProgress = 90;
    co_await Wait::Frame();

    // 10
    engine::Ref<UIControl> self(this);
    mBannerListeners.push_back(Bus().AddListener(MESSAGE_AD_BANNER_SHOW, [self] {
        if (!self || !self->uiGame) return;
        self->uiGame->UpdateLogoTag(false);
        // Nothing of the game lies under the banner: the table and its controls make room.
        // Every provider shows its banner where the configuration says.
        const bool top = ads::AdConfig::Instance().bannerPosition() == ads::AdBannerPosition::Top;
        const float height = platform::TestAdOverlay::BANNER_HEIGHT;
        self->uiGame->SetBannerSpace(top ? height : 0, top ? 0 : height);
        self->RefitOpenPopups();
    }));
    mBannerListeners.push_back(Bus().AddListener(MESSAGE_AD_BANNER_CLOSE, [self] {
        if (!self || !self->uiGame) return;
        self->uiGame->UpdateLogoTag(true);
        self->uiGame->SetBannerSpace(0, 0);
        self->RefitOpenPopups();
    }));
    // Folders the screens listed since.
    engine::Assets::Instance().ReadImageFiles();
    mLoadingProgress = 100;
    co_await Wait::Frame();

    // 11
    records::DataStatistics::Instance().OpenApp();
}

// Run by the loading screen once its bar is full.
void UIControl::OnLoadingComplete() {
    ads::AdSdk::Instance().ShowBanner();
    if (std::optional<int> deal = std::exchange(GameOptions::Instance().flags.deal, std::nullopt);
        deal && uiGame) {
        // As a new game from the menu: the stored game in progress counts as replaced.
        game::GamePlayingState saved = game::DataUser::Instance().GetDataGamePlayingSave();
        if (saved.HasTable()) game::GameResults::RecordLoss(!saved.isDrawOneCard);
        uiGame->mLaunchDeal = *deal;
    }
    if (uiGame) uiGame->mReadyFile = GameOptions::Instance().flags.readyFile;
    if (uiGame) uiGame->Show(true);
    if (uiTheme) uiTheme->CloseInitWidgets();
    sound::Speaker::Instance().InitSpeaker();
}

// Pop-ups open when the banner comes or goes move to or from its strip.
void UIControl::RefitOpenPopups() {
    if (!canvas) return;
    for (UIFloatDialog* popup : canvas->GetComponentsInChildren<UIFloatDialog>()) {
        if (popup->IsShow()) popup->KeepClearOfBanner();
    }
}

void UIControl::InitLevelData() {
    // The game works on a copy of the delivered database in its data folder; a row damaged in the
    // copy is read again from the delivered file.
    const std::string delivered = engine::Assets::Instance().Path(dbLevelManager);
    sqlite3* db = levels::OpenLevelDatabase(delivered, platform::Device::Current().DataDir());
    if (db) levels::ManagerLevel::Instance().Init(db, delivered);
}

void UIControl::UpdateBgParticle() {
    for (auto& particle : mBgParticles) {
        if (particle) particle->SetActive(false);
    }
    engine::Ref<UIControl> self(this);
    DoWaitFor(BG_PARTICLE_DELAY, [self] {
        if (!self) return;
        int bg = game::DataTheme::Instance().GetBgId();
        if (bg >= 0 && bg < static_cast<int>(self->mBgParticles.size()) && self->mBgParticles[bg])
            self->mBgParticles[bg]->SetActive(true);
    });
}

// Saves a game in progress when the app goes to the background; the game screen decides.
void UIControl::OnApplicationPause(bool pause) {
    if (uiGame) uiGame->OnApplicationPause(pause);
}

}  // namespace app
