#pragma once
// The game screen: runs one game at a time on the Board (new, replayed, resumed), keeps the
// score, moves and clock texts, the buttons around the table, the automatic finish, the wand,
// and the win. The rules and counters are the table model's; this screen shows them.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ManagerConfig.h"
#include "app/UIDialog.h"
#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "engine/scene/Component.h"
#include "game/Board.h"
#include "game/GameHost.h"
#include "levels/CardOrder.h"

namespace engine {
class Button;
class Text;
class TweenAnimation;
class ParticleEmitter;
}  // namespace engine

namespace game {

using ManagerConfig = app::ManagerConfig;

class UIGame : public app::UIDialog, public TableHost {
  public:
    static constexpr const char* TEMPLATE = "Prefabs/UIGame";
    static constexpr double START_DELAY = 0.3;  // after the screen has shown
    static constexpr double WIN_DIALOG_DELAY = 0.2;
    static constexpr float WAND_GAP = 8;  // canvas units between the wand and the bar's toggle

    // --- life ---
    // The controller sets itself here when it is created; without a host (a bare table) the game
    // is classic and opens no pop-ups.
    void SetGameHost(GameHost* host) { mGameHost = host; }
    GameHost* GetGameHost() const { return mGameHost; }
    void InitWidgets() override;
    void BeforeShow() override;
    void AfterShow() override;
    void SignInFloatSonDialog(app::UIFloatDialog* floatson) override;
    void DoClose() override {}
    // The app went to the background (true) or came back.
    void OnApplicationPause(bool paused);

    // --- game flow ---
    void PreSetDataState();
    void StartNewGame();
    void StartLastGame();
    void GameRetry();
    void GameGiveUp();
    void AddScore(int score, bool needTimes);
    void AddMove(int count);
    void StartTimeCountDown();
    void PauseTimeCountDown();
    void StopTimeCountDown();
    void CheckAndShowWin() override;
    virtual void SaveData();
    void SetCanClick(bool can) override { canClick = can; }
    void SetCanHint(bool can) override { canHint = can; }

    // Level text to card ids (forwarded to the level code).
    static std::vector<int> SplitLineToListInt(const std::string& line) {
        return levels::SplitLineToListInt(line);
    }
    static levels::DataCard DataCard(const std::string& token) { return levels::DataCard(token); }
    static int TranslateToMySuit(int fileSuit) { return levels::TranslateToMySuit(fileSuit); }

    // --- controls ---
    void RefreshHandType();
    void SetMaskState(bool open) override;
    void SetUndoBtnCanClick(bool can) override;
    void SetBottomUp();
    void BtnSetBottomUpDown();
    void RefreshDailyTip();
    void UpdateModeText();
    void UpdateMagicTime();
    void UpdateLogoTag(bool show);
    // An ad banner covers a strip this many canvas units high at the screen's top (or bottom), 0
    // for none: the controls and the table keep clear of it.
    void SetBannerSpace(float top, float bottom);
    void CheckForAutoPlay() override;
    void RefreshCounters() override;
    bool IsHandLeft() const override;
    engine::Node* MagicWandButton() override { return mMagicWand; }
    bool IsAutoPlaying() const override { return mBoard && mBoard->Table().isAutoPlay; }
    void OnCardTouched() override { StartTimeCountDown(); }

    void BtnShowMenu();
    void BtnShowTheme();
    void BtnShowOption();
    void BtnShowHint();
    void BtnShowUndo();
    void BtnResetDeckCard();
    void BtnAutoPlay();
    void BtnMagicWand();

    // --- state (the counters and game flags are the model's) ---
    int mScoreNum() const { return mBoard->Table().mScoreNum; }
    int mTimeNum() const { return mBoard->Table().mTimeNum; }
    int mMoveNum() const { return mBoard->Table().mMoveNum; }
    // Mirrors of the model's flags, as the controller reads them.
    bool isDraw3Card = false;
    bool isPlayingGame = false;
    bool mReadyLogged = false;
    bool mFinishedGame = false;
    bool isAutoPlay = false;
    void SyncFlags();
    bool canClick = true;
    bool canHint = true;
    bool isCounting = false;
    bool isMagicShaking = false;
    bool isShowingMagicFail = false;
    // From the wand's press until its landing step has ended.
    bool isMagicWandBusy = false;
    bool bottomIsDown = false;

    // Where new deals come from; by default the level database.
    std::function<std::optional<std::vector<int>>(bool daily, int dailyId)> mLevelSource;
    // The next new classic game deals this number (counted from 1) instead of a random one.
    void RequestDealNumber(int number) { mRequestedDeal = number; }
    int mRequestedDeal = 0;
    // Set before the first show: that deal starts instead of the resumed game (the controller has
    // counted the game it replaces).
    int mLaunchDeal = 0;
    // Made once when the table first takes taps (--ready-file); empty: none.
    std::string mReadyFile;
    int mSourceDealNumber = 0;  // the number the level source dealt last; 0 when it has none

    Board* mBoard = nullptr;
    engine::Text* mTextScore = nullptr;
    engine::Text* mTextMove = nullptr;
    engine::Text* mTextTime = nullptr;
    engine::Text* mTextModeName = nullptr;
    engine::Node* mBtnOption = nullptr;
    engine::Node* mBtnTheme = nullptr;
    engine::Node* mBtnMenu = nullptr;
    engine::Node* mBtnHint = nullptr;
    engine::Button* mBtnUndo = nullptr;
    std::vector<engine::Vec3> mPositionlist;
    engine::Node* mModeLabel = nullptr;
    engine::Node* mModelTipLeft = nullptr;
    engine::Node* mModelTipRight = nullptr;
    engine::Node* mMagicWandLeft = nullptr;
    engine::Node* mMagicWandRight = nullptr;
    engine::Node* mMask = nullptr;
    engine::Node* mDailyTip = nullptr;
    std::vector<engine::Node*> mLogoTags;
    std::vector<engine::TweenAnimation*> animsBottom;
    engine::Node* mToggleUp = nullptr;
    engine::Node* mToggleDown = nullptr;
    engine::TweenAnimation* animPlayBottom = nullptr;
    engine::Node* mBtnPlayBottom = nullptr;
    engine::Node* mBtnAutoPlay = nullptr;
    engine::TweenAnimation* mBtnAutoPlayAnimation = nullptr;
    engine::Node* mMagicWand = nullptr;
    engine::Text* mMagicWandText = nullptr;
    engine::ParticleEmitter* mMagicWandParticle = nullptr;
    engine::Node* mMagicWandFailAnimation = nullptr;
    std::vector<engine::TweenAnimation*> mAfterShowAnimatios;

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    void Bind(const char* path, void (UIGame::*handler)());
    bool IsDailyGame() const;
    void SetGameMode(ManagerConfig::GameMode mode);
    void SetHandTypeParent(engine::Node* widget, engine::Node* parent);
    // The content's rect: the safe area less the banner's strip.
    void LayoutSafe();
    void LayoutControls(const app::ScreenFactors& screen);
    void PinPlayButton(bool playing);
    void DealCardList(const std::vector<int>& ids);
    void ShowMagicFail();
    void OnMagicWandReward();

    GameHost* mGameHost = nullptr;
    engine::Node* mSafe = nullptr;
    engine::Node* mWinnableBadge = nullptr;
    engine::Node* mBtnToggle = nullptr;
    std::shared_ptr<engine::Tween> mWandPunch;  // the wand button's press, until its step begins
    engine::RoutineHandle mClock;
    engine::RoutineHandle mStartRoutine;
};

}  // namespace game
