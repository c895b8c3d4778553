#pragma once
// The screen controller: the one component the engine starts. It adapts the canvas to the screen
// when it is created, runs the start-up (one stage a frame while the loading screen fills), holds
// the screens that live for the whole run, opens every pop-up (one live pop-up per kind, made from
// its template on demand; a request for an open kind is dropped with its data) and carries the
// shared play state.
//
// Widgets (the main scene, "Prefabs/UIMain"): "BottomBG" and "TopBG" (Images; TopBG carries the
// fade-out animation), "BgParticles" (one child effect per background), "UIGame",
// "UIDailyChallenge", "UITheme", "UILoadingScene".
#include <string>
#include <vector>

#include "ads/AdSdk.h"
#include "app/ManagerConfig.h"
#include "app/ScreenFactors.h"
#include "app/UIConfirm.h"
#include "app/UILoadingScene.h"
#include "engine/core/Messenger.h"
#include "engine/scene/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TweenAnimation.h"
#include "game/GameHost.h"
#include "levels/LevelDatabase.h"

namespace game {
class UIGame;
}
namespace screens {
class UIDailyChallenge;
class UIMenu;
class UITipDailyChallenge;
class UITipStatistics;
class UIWin;
class UILanguage;
class UIOption;
class UIQuitGame;
class UITheme;
}  // namespace screens
namespace ads {
class UITipPayConfirm;
class UIADOpen;
class UIADUnavailable;
class UIAdView;
}  // namespace ads
namespace services {
class UITipRate;
}

namespace app {

class UIControl : public engine::Behaviour, public game::GameHost {
  public:
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr double BG_PARTICLE_DELAY = 3.0;
    static constexpr const char* MESSAGE_AD_BANNER_SHOW = ads::AdSdk::MESSAGE_AD_BANNER_SHOW;
    static constexpr const char* MESSAGE_AD_BANNER_CLOSE = ads::AdSdk::MESSAGE_AD_BANNER_CLOSE;

    // Set by the first start-up stage; reads null once the controller is gone.
    static inline engine::Ref<UIControl> gUIControl;

    // --- screen adaptation ---
    void CheckCanvasScalerMatch();
    bool IsMatchWidth() const { return mScreenFactors.isMatchWidth; }
    float ScreenRate() const { return mScreenFactors.mScreenRate; }
    float ScreenRateMax() const { return mScreenFactors.mScreenRateMax; }
    ScreenFactors GetScreenFactors() const override { return mScreenFactors; }
    void OnOrientationChange(int deviceOrient);

    // --- pop-ups ---
    // A pop-up whose dialog is not built yet logs one line naming it and opens nothing.
    void ShowConfirm(engine::Callback<> confirmcallback);
    void ShowTipDailyChallenge();
    void ShowTipStatistics(bool playAni);
    // The lasting calendar, shown again only once it has closed.
    void ShowDaily();
    void ShowWin() override;
    void ShowMenu() override;
    void ShowOption() override;
    void ShowTheme() override;
    void ShowPayConfirm(engine::Callback<> confirmCallback) override;
    void ShowTipLanguage(bool playAni);
    void ShowQuitGame();
    // The language list has closed: a live options pop-up shows the new language's badge.
    void UpdateOptionLanguageTag();
    // Shows the ad-opening overlay and asks for a rewarded video; the callback runs when it has
    // been watched to the end, after the overlay has closed.
    void ShowVideoToPay(engine::Callback<> videoFinishedCallback);
    void ShowTipVideoUnavailable();
    void ShowTipVideoOpen();
    void ShowTipRate();
    void ShowAdView(int index);

    // --- shared play state: these fields are its only copy ---
    void SetCurrentGameMode(ManagerConfig::GameMode gammode) override { mCurrentGmaeMode = gammode; }
    void SetCurrentGameDailyState(int calendarPageIndex, int year, int month, int date, int id) override;
    ManagerConfig::GameMode GetCurrentGameMode() const override { return mCurrentGmaeMode; }
    int GetDailyChallengeCalendarPageIndex() const override { return mDailyChallengeCalendarPageIndex; }
    int GetDailyChallengeYear() const override { return mDailyChallengeYear; }
    int GetDailyChallengeMonth() const override { return mDailyChallengeMonth; }
    int GetDailyChallengeDate() const override { return mDailyChallengeDate; }
    int GetDailyChallengeId() const override { return mDailyChallengeId; }
    void SetDailyNewDateComplete() override;

    // --- start-up ---
    void InitLevelData();
    void RefitOpenPopups();
    void UpdateBgParticle();
    // Waits `time` seconds of game time, then runs `cb`.
    void DoWaitFor(double time, engine::Callback<> cb);
    // The engine's pause handler: the app went to the background (true) or came back (false).
    void OnApplicationPause(bool pause);
    // The bus the banner messages come on.
    static engine::Messenger& Bus();

    engine::Ref<engine::Node> canvas;
    engine::Canvas* canvasScaler = nullptr;
    engine::Ref<game::UIGame> uiGame;
    engine::Ref<screens::UIDailyChallenge> uiDailyChallenge;
    engine::Ref<screens::UITheme> uiTheme;
    engine::Ref<UILoadingScene> uiLoadingScene;
    // The level database file in the assets, handed to the level manager at start-up.
    std::string dbLevelManager = levels::LEVEL_DATABASE_FILE;
    engine::Ref<screens::UIMenu> uiMenu;
    engine::Ref<screens::UITipDailyChallenge> uiTipDailyChallenge;
    engine::Ref<screens::UIWin> uiWin;
    engine::Ref<screens::UITipStatistics> uiTipStatistics;
    engine::Ref<UIConfirm> uiConfirm;
    engine::Ref<screens::UIOption> uiOption;
    engine::Ref<screens::UILanguage> uiLanguage;
    engine::Ref<screens::UIQuitGame> uiQuitGame;
    engine::Ref<ads::UITipPayConfirm> uiPayConfirm;
    engine::Ref<ads::UIADOpen> uiADOpen;
    engine::Ref<ads::UIADUnavailable> uiADUnavailable;
    engine::Ref<services::UITipRate> uiTipRate;
    engine::Ref<ads::UIAdView> uIAdView;

    int mLoadingProgress = 0;
    engine::Ref<engine::Image> mBottomBG;
    engine::Ref<engine::Image> mTopBG;
    engine::Ref<engine::TweenAnimation> mTopBGFadeoutAnimation;
    std::vector<engine::Ref<engine::Node>> mBgParticles;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // Makes the pop-up of a kind from its template under the canvas and keeps it in `field`;
    // null when one is still live (the request is dropped) or the template failed.
    template <class T>
    T* CreatePopup(engine::Ref<T>& field, const std::string& templateName) {
        if (field) return nullptr;
        T* dialog = UIDialog::Create<T>(canvas.Get(), templateName);
        field = dialog;
        return dialog;
    }
    engine::Routine StartUp();
    void OnLoadingComplete();

    ManagerConfig::GameMode mCurrentGmaeMode = ManagerConfig::GameMode::normal;
    int mDailyChallengeCalendarPageIndex = -1;
    int mDailyChallengeYear = 0;
    int mDailyChallengeMonth = 0;
    int mDailyChallengeDate = 0;
    int mDailyChallengeId = 0;
    // isMatchWidth, mScreenRateMax and mScreenRate, with the canvas match and the drag rate.
    ScreenFactors mScreenFactors;
    std::vector<engine::Messenger::ListenerId> mBannerListeners;
};

}  // namespace app
