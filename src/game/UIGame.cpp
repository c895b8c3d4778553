/*
 * Runs the table screen: starts, resumes, retries and gives up games on mBoard, shows score, moves
 * and time, and answers the buttons. The state of play lives in the board's table model; SyncFlags
 * copies its flags here, and the button guards read those copies. A game started, resumed or
 * retried here first goes through PreSetDataState, which clears the old table, and only then is
 * the board filled. The clock, the first start and the win dialog run as routines. Without a
 * mGameHost the screen still plays, as a classic game.
 */
#include "game/UIGame.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <utility>

#include "app/BannerSpace.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/scene/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenAnimation.h"
#include "game/DataUser.h"
#include "game/GameResults.h"
#include "game/Slots.h"
#include "game/UICard.h"
#include "game/status/WinnableBadge.h"
#include "levels/ManagerLevel.h"
#include "records/DataCalendarChallenge.h"
#include "records/DataSetting.h"
#include "records/DataStatistics.h"
#include "records/ExtraPlayState.h"
#include "sound/Speaker.h"

namespace game {

namespace {

// 75 seconds read 01:15. Minutes are not carried into hours, so 3725 seconds read 62:05.
std::string TimeText(int seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    return buf;
}

}  // namespace

// The path must name an existing button, since the lookup is used without a check.
void UIGame::Bind(const char* path, void (UIGame::*handler)()) {
    GetWidget<engine::Button>(path)->OnClick().AddListener([this, handler] { (this->*handler)(); });
}

void UIGame::Awake() {
    mBoard = GetWidget<Board>("Safe/Table");
    mTextScore = GetWidget<engine::Text>("Safe/Hud/Score/Value");
    mTextMove = GetWidget<engine::Text>("Safe/Hud/Moves/Value");
    mTextTime = GetWidget<engine::Text>("Safe/Hud/Time/Value");
    mBtnOption = GetWidget<engine::Node>("Safe/Top/BtnOption");
    mBtnTheme = GetWidget<engine::Node>("Safe/Top/BtnTheme");
    mBtnMenu = GetWidget<engine::Node>("Safe/Top/BtnMenu");
    mBtnHint = GetWidget<engine::Node>("Safe/Top/BtnHint");
    mBtnUndo = GetWidget<engine::Button>("Safe/Top/BtnUndo");
    mModelTipLeft = GetWidget<engine::Node>("Safe/Hud/ModeLeft");
    mModelTipRight = GetWidget<engine::Node>("Safe/Hud/ModeRight");
    mModeLabel = GetWidget<engine::Node>("Safe/Hud/ModeLeft/Mode");
    mTextModeName = GetWidget<engine::Text>("Safe/Hud/ModeLeft/Mode/Text");
    mDailyTip = GetWidget<engine::Node>("Safe/Hud/ModeLeft/Mode/DailyTip");
    mMagicWandLeft = GetWidget<engine::Node>("Safe/WandLeft");
    mMagicWandRight = GetWidget<engine::Node>("Safe/WandRight");
    mMagicWand = GetWidget<engine::Node>("Safe/WandRight/MagicWand");
    mMagicWandText = GetWidget<engine::Text>("Safe/WandRight/MagicWand/Badge/Count");
    mMagicWandParticle = GetWidget<engine::ParticleEmitter>("Safe/WandRight/MagicWand/Sparkle");
    mMagicWandFailAnimation = GetWidget<engine::Node>("Safe/WandRight/MagicWand/NoCard");
    mBtnAutoPlay = GetWidget<engine::Node>("Safe/BtnAutoPlay");
    mBtnAutoPlayAnimation = engine::TweenAnimation::Find(*mBtnAutoPlay, "appear");
    mMask = GetWidget<engine::Node>("Mask");
    mToggleUp = GetWidget<engine::Node>("Safe/Bottom/BtnToggle/Up");
    mToggleDown = GetWidget<engine::Node>("Safe/Bottom/BtnToggle/Down");
    mBtnPlayBottom = GetWidget<engine::Node>("Safe/Bottom/Bar/BtnPlay");
    animPlayBottom = engine::TweenAnimation::Find(*mBtnPlayBottom, "pulse");
    animsBottom.clear();
    // Sorts the tweens by id: the "bottom" ones run forwards and backwards with the bar's toggle,
    // the "aftershow" ones play forwards each time the screen has been shown.
    for (auto* anim : GetNode()->GetComponentsInChildren<engine::TweenAnimation>(true)) {
        if (anim->Id() == "bottom") animsBottom.push_back(anim);
        if (anim->Id() == "aftershow") mAfterShowAnimatios.push_back(anim);
    }
    mLogoTags.clear();
    for (int i = 0; i < 4; ++i)
        mLogoTags.push_back(GetWidget<engine::Node>("Safe/Logos/Logo" + std::to_string(i)));

    Bind("Safe/Top/BtnOption", &UIGame::BtnShowOption);
    Bind("Safe/Top/BtnTheme", &UIGame::BtnShowTheme);
    Bind("Safe/Top/BtnMenu", &UIGame::BtnShowMenu);
    Bind("Safe/Top/BtnHint", &UIGame::BtnShowHint);
    Bind("Safe/Top/BtnUndo", &UIGame::BtnShowUndo);
    Bind("Safe/BtnAutoPlay", &UIGame::BtnAutoPlay);
    Bind("Safe/WandRight/MagicWand", &UIGame::BtnMagicWand);
    Bind("Safe/Bottom/BtnToggle", &UIGame::BtnSetBottomUpDown);
    Bind("Safe/Bottom/Bar/BtnPlay", &UIGame::BtnShowMenu);
    Bind("Safe/Table/RightDeck/Refill", &UIGame::BtnResetDeckCard);
    Bind("Safe/Table/LeftDeck/Refill", &UIGame::BtnResetDeckCard);
    mSafe = GetWidget<engine::Node>("Safe");
    mWinnableBadge = GetNode()->Find("Safe/Hud/WinnableBadge");
    mBtnToggle = GetWidget<engine::Node>("Safe/Bottom/BtnToggle");
    LayoutSafe();

    // The default source of deals, asked by StartNewGame. Deal numbers count from 1 and list
    // positions from 0: a request for deal 12 reads position 11, and a random pick at position 11
    // is recorded as deal 12. A daily game leaves mSourceDealNumber alone, at the 0 StartNewGame
    // gave it.
    mLevelSource = [this](bool daily, int dailyId) {
        auto& levels = levels::ManagerLevel::Instance();
        if (daily) return levels.GetIndexDailyCardList(dailyId);
        if (mRequestedDeal > 0) {
            mSourceDealNumber = mRequestedDeal;
            return levels.GetIndexNormalCardList(mRequestedDeal - 1);
        }
        std::optional<std::vector<int>> ids = levels.GetRandomNormalCardList();
        mSourceDealNumber = levels.LastNormalPosition() + 1;
        return ids;
    };
}

// False without a host, so code that has seen true here may use mGameHost directly.
bool UIGame::IsDailyGame() const {
    return mGameHost && mGameHost->GetCurrentGameMode() == ManagerConfig::GameMode::daily;
}

void UIGame::SetGameMode(ManagerConfig::GameMode mode) {
    if (mGameHost) mGameHost->SetCurrentGameMode(mode);
}

// Lays the screen out once for its screen factors. The top buttons' positions are multiplied in
// place, so a second call would spread them again. The node is active only while this runs and is
// hidden again at the end.
void UIGame::InitWidgets() {
    // A bare table (no controller) works the factors out from the screen as the controller does.
    const engine::Screen& shown = engine::Screen::Instance();
    const app::ScreenFactors screen =
        mGameHost ? mGameHost->GetScreenFactors() : app::ScreenFactors::For(shown.Width(), shown.Height());
    GetNode()->SetActive(true);
    UpdateLogoTag(true);
    const float rate = screen.mScreenRate;
    mPositionlist.clear();
    for (engine::Node* button : {mBtnOption, mBtnTheme, mBtnMenu, mBtnHint, mBtnUndo->GetNode()}) {
        const engine::Vec3 p = button->LocalPosition();
        button->SetLocalPosition({p.x * rate, p.y, 0});
        // The buttons grow with the cards, so the outer ones keep to the outer columns' edges.
        button->SetLocalScale(screen.mScreenRateMax);
        // Kept in the order of the loop; RefreshHandType mirrors the row from these scaled
        // positions.
        mPositionlist.push_back(button->LocalPosition());
    }
    mBoard->SetHost(this);
    // The board gets the factors before LayoutControls asks it for its outer width, and
    // RefreshHandType comes after both because it moves widgets between the holders placed there.
    mBoard->Init(screen);
    LayoutControls(screen);
    RefreshHandType();
    mMagicWandFailAnimation->SetActive(false);
    UIDialog::InitWidgets();
    GetNode()->SetActive(false);
}

// Clears the old table and brings the labels up to date before the screen appears; the cards are
// dealt later, by the routine in AfterShow.
void UIGame::BeforeShow() {
    LayoutSafe();
    PreSetDataState();
    SetBottomUp();
    RefreshDailyTip();
    UpdateMagicTime();
    UpdateModeText();
}

void UIGame::AfterShow() {
    for (auto* anim : mAfterShowAnimatios) anim->PlayForward();
    // The screen is passed as an argument, not captured: a coroutine keeps copies of its
    // parameters, while captures live in the lambda object, which is gone once this statement
    // ends. The other routines here do the same.
    mStartRoutine = StartRoutine([](UIGame* self) -> engine::Routine {
        co_await engine::Wait::Seconds(START_DELAY);
        // The launch deal is swapped for 0 as it is read, so it is used once; the next time the
        // screen is shown, the saved game is resumed.
        if (const int deal = std::exchange(self->mLaunchDeal, 0); deal > 0) {
            self->SetGameMode(ManagerConfig::GameMode::normal);
            self->RequestDealNumber(deal);
            self->StartNewGame();
        } else {
            self->StartLastGame();
        }
    }(this));
}

void UIGame::SignInFloatSonDialog(app::UIFloatDialog* floatson) {
    // Stops the time while a dialog lies over the table. isCounting is cleared too, so
    // StartTimeCountDown can set the clock going again.
    PauseTimeCountDown();
    UIDialog::SignInFloatSonDialog(floatson);
}

// The copies go stale whenever the model changes. LateUpdate refreshes them each frame; code that
// changes the model and reads a flag straight after must call this in between.
void UIGame::SyncFlags() {
    const TableModel& table = mBoard->Table();
    isDraw3Card = table.isDraw3Card;
    isPlayingGame = table.isPlayingGame;
    mFinishedGame = table.mFinishedGame;
    isAutoPlay = table.isAutoPlay;
}

void UIGame::OnApplicationPause(bool paused) {
    // Saves only a game in progress. The automatic finish is left out because BtnAutoPlay saved as
    // it began, and a finished game has nothing to resume.
    if (paused && !isAutoPlay && !mFinishedGame && isPlayingGame) SaveData();
    // In the background the badge's search spends nothing; it goes on when the app comes back.
    if (auto* badge = mWinnableBadge ? mWinnableBadge->GetComponent<WinnableBadge>() : nullptr) {
        badge->Search().Hold(paused);
    }
}

// --- game flow ---

void UIGame::PreSetDataState() {
    // Ends whatever of the old game could still act on the next one: clock, wand, cards and button
    // states. It also lowers the mask, so callers that need the mask up must raise it after this
    // call.
    StopTimeCountDown();
    // A wand pressed for the old table ends with it (its later steps end with the table).
    if (mWandPunch) mWandPunch->Kill();
    mWandPunch.reset();
    mMagicWand->SetLocalScale(1);
    isMagicShaking = false;
    isMagicWandBusy = false;
    // Comes before RefreshCounters, which reads the model's values back into the labels and flags.
    mBoard->DestroyBoard();
    canClick = true;
    canHint = true;
    mBtnAutoPlay->SetActive(false);
    SetMaskState(false);
    SetUndoBtnCanClick(false);
    RefreshCounters();
}

// While a game is on, the button's pulse is paused and the button set at a fixed place, since a
// pause may catch it mid-movement. With no game the pulse starts afresh.
void UIGame::PinPlayButton(bool playing) {
    if (!animPlayBottom) return;
    if (playing) {
        animPlayBottom->Pause();
        mBtnPlayBottom->SetAnchoredPosition({0, 23});
    } else {
        animPlayBottom->Restart();
    }
}

// Deals the given ids in the table's present draw mode. Unlike StartNewGame it does not go through
// PreSetDataState or ask mLevelSource.
void UIGame::DealCardList(const std::vector<int>& ids) {
    mBoard->StartNewGame(ids, mBoard->Table().isDraw3Card);
}

void UIGame::StartNewGame() {
    sound::Speaker::Instance().PlayGameretry();
    PinPlayButton(true);
    PreSetDataState();
    UpdateModeText();
    // A new game takes its draw mode from the settings, where true means one card; GameRetry keeps
    // the mode of the table instead.
    const bool draw3 = !records::DataSetting::Instance().GetGameCardNum();
    SetMaskState(true);
    const bool daily = IsDailyGame();
    // Cleared before the source runs, so a source that names no deal leaves 0 and not the number
    // of the previous game.
    mSourceDealNumber = 0;
    std::optional<std::vector<int>> ids =
        mLevelSource ? mLevelSource(daily, daily ? mGameHost->GetDailyChallengeId() : 0) : std::nullopt;
    // A requested deal counts for one game only; the next new game is random again unless another
    // is requested.
    mRequestedDeal = 0;
    if (!ids) {
        // The bad row is logged where it was read. A table with no cards would leave nothing to
        // play, so a shuffled deck is dealt; it names no deal number.
        engine::Log::Error("UIGame no deal for the new game; dealing a shuffled deck");
        ids = SplitLineToListInt("");
        mSourceDealNumber = 0;
    }
    mBoard->StartNewGame(*ids, draw3);
    records::ExtraPlayState::Instance().SetDealNumber(daily ? 0 : mSourceDealNumber);
}

// Resumes the saved table. With no table in the record, or one the board refuses, it starts a new
// classic game instead, so the player always ends up with cards.
void UIGame::StartLastGame() {
    GamePlayingState saved = DataUser::Instance().GetDataGamePlayingSave();
    if (!saved.HasTable()) {
        SetGameMode(ManagerConfig::GameMode::normal);
        StartNewGame();
        return;
    }
    PinPlayButton(true);
    PreSetDataState();
    if (!mBoard->StartLastGame(saved)) {
        SetGameMode(ManagerConfig::GameMode::normal);
        StartNewGame();
        return;
    }
    // The mode comes from the save, not from what the host last had, and is set only once the
    // board has accepted the table.
    const bool daily = saved.mGameMode == static_cast<int>(ManagerConfig::GameMode::daily);
    SetGameMode(daily ? ManagerConfig::GameMode::daily : ManagerConfig::GameMode::normal);
    if (daily && mGameHost) {
        // The calendar may have moved on since the save: its page is looked up again.
        mGameHost->SetCurrentGameDailyState(
            records::DataCalendarChallenge::Instance().GetNewCalendarPageIndex(saved.mDailyChallengeYear,
                                                                               saved.mDailyChallengeMonth),
            saved.mDailyChallengeYear, saved.mDailyChallengeMonth, saved.mDailyChallengeDate,
            saved.mDailyChallengeId);
    }
    UpdateModeText();
    RefreshCounters();
}

void UIGame::GameRetry() {
    sound::Speaker::Instance().PlayGameretry();
    // Read before PreSetDataState destroys the board, so the same deal comes back with the same
    // draw mode.
    const bool draw3 = mBoard->Table().isDraw3Card;
    PreSetDataState();
    SetMaskState(true);
    // The deal is taken from the saved record, which keeps the ids as they were first dealt in
    // mCurrentCardList.
    mBoard->StartNewGame(DataUser::Instance().GetDataGamePlayingSave().mCurrentCardList, draw3);
}

void UIGame::GameGiveUp() {
    PinPlayButton(false);
    PreSetDataState();
    mBoard->Table().GameGiveUp();
    // PreSetDataState synced the flags before the model was told of the giving up, so they are
    // copied once more.
    SyncFlags();
}

void UIGame::AddScore(int score, bool needTimes) {
    mBoard->Table().AddScore(score, needTimes);
    RefreshCounters();
}

void UIGame::AddMove(int count) {
    mBoard->Table().AddMove(count);
    RefreshCounters();
}

// Syncs the flags as well as the labels, so score and move changes made through this class leave
// both up to date.
void UIGame::RefreshCounters() {
    SyncFlags();
    mTextScore->SetText(std::to_string(mScoreNum()));
    mTextMove->SetText(std::to_string(mMoveNum()));
    mTextTime->SetText(TimeText(mTimeNum()));
}

void UIGame::StartTimeCountDown() {
    // Callers may ask for the clock as often as they like: one already running is left alone, and
    // without a game in progress none starts.
    if (isCounting || !isPlayingGame || mFinishedGame) return;
    // Drops a routine that PauseTimeCountDown left paused before its handle is replaced.
    mClock.Stop();
    mClock = StartRoutine([](UIGame* self) -> engine::Routine {
        while (true) {
            co_await engine::Wait::Seconds(1);
            // A second is added only after a full wait, so one cut short by a pause is not
            // counted.
            self->mBoard->Table().AddSecond();
            self->mTextTime->SetText(TimeText(self->mTimeNum()));
        }
    }(this));
    isCounting = true;
}

void UIGame::PauseTimeCountDown() {
    // Never resumed: the next start begins a fresh second.
    mClock.Pause();
    isCounting = false;
}

void UIGame::StopTimeCountDown() {
    mClock.Stop();
    isCounting = false;
}

// Does nothing until the board reports a win. The result is recorded at once and only the dialog
// waits, so leaving during the delay does not lose the win.
void UIGame::CheckAndShowWin() {
    if (!mBoard->CheckWin()) return;
    mBtnAutoPlay->SetActive(false);
    SetMaskState(true);
    // The clock stops before the time is read for the record, so the label and the stored result
    // agree.
    StopTimeCountDown();
    RefreshCounters();
    std::optional<DailyDate> daily;
    if (IsDailyGame())
        daily =
            DailyDate{mGameHost->GetDailyChallengeCalendarPageIndex(), mGameHost->GetDailyChallengeDate()};
    if (GameResults::RecordWin(isDraw3Card, mScoreNum(), mMoveNum(), mTimeNum(), daily))
        mGameHost->SetDailyNewDateComplete();
    // Refreshed after RecordWin, because the tip depends on the calendar record that a daily win
    // may change.
    if (daily) RefreshDailyTip();
    StartRoutine([](UIGame* self) -> engine::Routine {
        co_await engine::Wait::Seconds(WIN_DIALOG_DELAY);
        if (self->mGameHost) self->mGameHost->ShowWin();
        // The mask stays up until the dialog has been asked for, so the finished table takes no
        // taps in between.
        self->SetMaskState(false);
    }(this));
}

void UIGame::SaveData() {
    // Starts from the stored record and overwrites parts of it, so fields that nobody fills here
    // keep their earlier values.
    GamePlayingState record = DataUser::Instance().GetDataGamePlayingSave();
    if (!mBoard->Table().SaveCardList(record)) {
        // The model has no table worth saving: the old card list is removed so that StartLastGame
        // does not bring back a game that is over.
        DataUser::Instance().ClearSavedCardList();
        return;
    }
    // A bare table (no controller) saves a classic game over the record's daily fields.
    if (mGameHost) {
        record.mDailyChallengeCalendarPageIndex = mGameHost->GetDailyChallengeCalendarPageIndex();
        record.mDailyChallengeYear = mGameHost->GetDailyChallengeYear();
        record.mDailyChallengeMonth = mGameHost->GetDailyChallengeMonth();
        record.mDailyChallengeDate = mGameHost->GetDailyChallengeDate();
        record.mDailyChallengeId = mGameHost->GetDailyChallengeId();
    }
    DataUser::Instance().SetSavedCardList(
        record.mAllCardIDList, record.mAllCardFlipList, record.mElementList, isDraw3Card,
        static_cast<int>(IsDailyGame() ? ManagerConfig::GameMode::daily : ManagerConfig::GameMode::normal),
        record.mDailyChallengeCalendarPageIndex, record.mDailyChallengeYear, record.mDailyChallengeMonth,
        record.mDailyChallengeDate, record.mDailyChallengeId);
}

// --- controls ---

void UIGame::LayoutSafe() {
    // The safe area and the banner's strip, in the screen root's rect: a shown screen already fills
    // the safe area, a bare table the whole canvas.
    const engine::Vec2 canvas = engine::Canvas::Instance().Size();
    // Example: root and safe area fill a 1080 by 1920 canvas and the bottom banner takes 150. Then
    // lo is (0, 150) and hi (1080, 1920), the size delta is (0, -150), and with a centred pivot
    // the position is (0, 75): the lower edge rises by 150 and the upper one stays.
    engine::Vec2 safeMin, safeMax;
    engine::Canvas::Instance().SafeAreaAnchors(safeMin, safeMax);
    const engine::Node* root = GetNode();
    const engine::Vec2 rootLo{root->AnchorMin().x * canvas.x, root->AnchorMin().y * canvas.y};
    const engine::Vec2 rootHi{root->AnchorMax().x * canvas.x, root->AnchorMax().y * canvas.y};
    const app::BannerSpace& banner = app::BannerSpace::Instance();
    // The larger inset wins; the two are not added. A banner of 150 over an unsafe strip of 60
    // leaves 150 free, not 210.
    const engine::Vec2 lo{safeMin.x * canvas.x, std::max(safeMin.y * canvas.y, banner.bottom)};
    const engine::Vec2 hi{safeMax.x * canvas.x, std::min(safeMax.y * canvas.y, canvas.y - banner.top)};
    const engine::Vec2 offsetMin{lo.x - rootLo.x, lo.y - rootLo.y};
    const engine::Vec2 offsetMax{hi.x - rootHi.x, hi.y - rootHi.y};
    const engine::Vec2 size{offsetMax.x - offsetMin.x, offsetMax.y - offsetMin.y};
    const engine::Vec2 pivot = mSafe->Pivot();
    mSafe->SetAnchors({0, 0}, {1, 1});
    mSafe->SetSizeDelta(size);
    mSafe->SetAnchoredPosition({offsetMin.x + size.x * pivot.x, offsetMin.y + size.y * pivot.y});
}

// Negative heights count as none. The values go into the shared BannerSpace, which LayoutSafe
// reads, so they also hold for later layouts.
void UIGame::SetBannerSpace(float top, float bottom) {
    app::BannerSpace& banner = app::BannerSpace::Instance();
    banner.top = std::max(top, 0.0f);
    banner.bottom = std::max(bottom, 0.0f);
    LayoutSafe();
}

void UIGame::LayoutControls(const app::ScreenFactors& screen) {
    // Every control row shares the table's centre line; each row's outer controls end where the
    // table's outer card columns end.
    const float edge = mBoard->OuterHalfWidth();
    // Puts a control's outer edge on the table's edge: with an edge of 500 and a half width of 60
    // it is centred at 440 or -440. The x is replaced, not scaled, so repeating the call changes
    // nothing.
    auto alignEdge = [edge](engine::Node* node, float halfWidth, float side) {
        const engine::Vec3 p = node->LocalPosition();
        node->SetLocalPosition({side * (edge - halfWidth), p.y, p.z});
    };
    const float m = screen.mScreenRateMax;
    mMagicWandLeft->SetLocalScale(m);
    mMagicWandRight->SetLocalScale(m);
    // The holders were just scaled by m, so the wand's own size has to be multiplied by it; the
    // mode labels and the toggle are not scaled here.
    const float wandHalf = mMagicWand->RectSize().x * 0.5f * m;
    alignEdge(mMagicWandLeft, wandHalf, -1);
    alignEdge(mMagicWandRight, wandHalf, 1);
    // The grown wand stands clear above the bar's toggle below it.
    const float wandBottom = mBtnToggle->WorldRect().YMax() + WAND_GAP;
    // Heights are set in world positions, because the holders and the toggle have different
    // parents. Aligning the toggle further down moves it only sideways, so wandBottom stays right.
    for (engine::Node* parent : {mMagicWandLeft, mMagicWandRight}) {
        const engine::Vec3 p = parent->Position();
        parent->SetPosition({p.x, wandBottom + mMagicWand->RectSize().y * 0.5f * m, p.z});
    }
    const float modeHalf = mModeLabel->RectSize().x * 0.5f;
    alignEdge(mModelTipLeft, modeHalf, -1);
    alignEdge(mModelTipRight, modeHalf, 1);
    // The badge mirrors itself opposite the mode label; it keeps its side.
    if (mWinnableBadge)
        alignEdge(mWinnableBadge, mWinnableBadge->RectSize().x * 0.5f,
                  mWinnableBadge->LocalPosition().x < 0 ? -1.0f : 1.0f);
    alignEdge(mBtnToggle, mBtnToggle->RectSize().x * 0.5f, 1);
}

bool UIGame::IsHandLeft() const {
    return records::DataSetting::Instance().GetGameHandType();
}

// Position and scale are reset after the change of parent, so the widget sits at the new holder's
// centre and takes its size from that holder.
void UIGame::SetHandTypeParent(engine::Node* widget, engine::Node* parent) {
    widget->SetParent(parent);
    widget->SetLocalPosition({0, 0, 0});
    widget->SetLocalScale(1);
}

void UIGame::RefreshHandType() {
    const bool left = IsHandLeft();
    engine::Node* buttons[] = {mBtnOption, mBtnTheme, mBtnMenu, mBtnHint, mBtnUndo->GetNode()};
    if (mPositionlist.size() == 5) {
        // For the left hand the row is mirrored: button 0 takes place 4, button 1 place 3, and
        // button 2 stays in the middle.
        for (int i = 0; i < 5; ++i) buttons[i]->SetLocalPosition(mPositionlist[left ? 4 - i : i]);
    }
    SetHandTypeParent(mModeLabel, left ? mModelTipRight : mModelTipLeft);
    SetHandTypeParent(mMagicWand, left ? mMagicWandLeft : mMagicWandRight);
    mTextModeName->GetNode()->SetLocalPosition({left ? -5.0f : 5.0f, 0, 0});
    mBoard->RefreshHandType();
}

void UIGame::SetMaskState(bool open) {
    mMask->SetActive(open);
    // Once per run: the first moment the table takes taps (the start-up benchmark waits for it).
    if (!open && isPlayingGame && !mReadyLogged) {
        mReadyLogged = true;
        engine::Log::Info("UIGame table ready");
        // Opening the stream is enough to create the file; nothing is written into it. With no
        // path set the step is skipped.
        if (!mReadyFile.empty() && !std::ofstream(mReadyFile))
            engine::Log::Errorf("UIGame cannot write the ready file ", mReadyFile);
    }
}

void UIGame::SetUndoBtnCanClick(bool can) {
    if (mBtnUndo->Interactable() != can) mBtnUndo->SetInteractable(can);
}

// The tweens run back only if the bar is down, but the arrows are set either way, so they are
// right on the first show too.
void UIGame::SetBottomUp() {
    if (bottomIsDown) {
        for (auto* anim : animsBottom) anim->PlayBackwards();
        bottomIsDown = false;
    }
    mToggleDown->SetActive(true);
    mToggleUp->SetActive(false);
}

void UIGame::BtnSetBottomUpDown() {
    for (auto* anim : animsBottom) {
        if (bottomIsDown) {
            anim->PlayBackwards();
        } else {
            anim->PlayForward();
        }
    }
    // bottomIsDown still holds the state before the press: if the bar was up, it is now going
    // down, so the down arrow is hidden and the up arrow shown.
    mToggleDown->SetActive(bottomIsDown);
    mToggleUp->SetActive(!bottomIsDown);
    bottomIsDown = !bottomIsDown;
}

void UIGame::RefreshDailyTip() {
    mDailyTip->SetActive(records::DataCalendarChallenge::Instance().GetTodayChallenge());
}

void UIGame::UpdateModeText() {
    mTextModeName->SetText(
        records::DataSetting::Instance().GetTextByKey(IsDailyGame() ? "DAILY" : "CLASSIC"));
}

// With no uses left the badge shows a plus, and pressing the wand then opens the pay dialog.
void UIGame::UpdateMagicTime() {
    const int uses = DataUser::Instance().GetMagicTime();
    mMagicWandText->SetText(uses > 0 ? std::to_string(uses) : "<size=35>+</size>");
}

void UIGame::UpdateLogoTag(bool show) {
    for (engine::Node* tag : mLogoTags) tag->SetActive(false);
    if (show && !mLogoTags.empty()) {
        // The stored count may be negative.
        const int count = static_cast<int>(mLogoTags.size());
        // The remainder of a negative number is negative in C++, so the count is added and the
        // remainder taken again: with 4 logos, -3 gives 1 and 6 gives 2.
        mLogoTags[(records::DataStatistics::Instance().AppTimes() % count + count) % count]->SetActive(true);
    }
}

void UIGame::CheckForAutoPlay() {
    if (isAutoPlay) return;
    const bool can = isPlayingGame && !mFinishedGame && mBoard->CheckCanAutoPlay();
    // Acts only when the answer changes, so the appear animation is not restarted by each check
    // while the button is already shown.
    if (can && !mBtnAutoPlay->ActiveSelf()) {
        mBtnAutoPlay->SetActive(true);
        if (mBtnAutoPlayAnimation) mBtnAutoPlayAnimation->Restart();
    } else if (!can && mBtnAutoPlay->ActiveSelf()) {
        mBtnAutoPlay->SetActive(false);
    }
}

void UIGame::BtnShowMenu() {
    if (mGameHost) mGameHost->ShowMenu();
}

void UIGame::BtnShowTheme() {
    if (mGameHost) mGameHost->ShowTheme();
}

void UIGame::BtnShowOption() {
    if (mGameHost) mGameHost->ShowOption();
}

void UIGame::BtnShowHint() {
    if (!canHint || !isPlayingGame) return;
    // Further presses do nothing until canHint is raised again, as PreSetDataState does for the
    // next table.
    canHint = false;
    mBoard->Hint();
}

void UIGame::BtnShowUndo() {
    // The wand's flight changes the table at its end: nothing is taken back meanwhile.
    if (!isPlayingGame || isMagicWandBusy) return;
    mBoard->Undo();
}

void UIGame::BtnResetDeckCard() {
    if (!canClick || !isPlayingGame) return;
    mBoard->ResetDeckCard();
}

void UIGame::BtnAutoPlay() {
    if (isAutoPlay || isMagicWandBusy) return;
    // The model may refuse to start, and then the screen is left as it was. Once it agrees,
    // LateUpdate makes the moves.
    if (!mBoard->Table().StartAutoPlay()) return;
    SyncFlags();
    SetMaskState(true);
    mBtnAutoPlay->SetActive(false);
    // Saved at the start because OnApplicationPause skips saving while the automatic finish runs.
    SaveData();
}

void UIGame::LateUpdate() {
    SyncFlags();
    // At most one move a frame, and none while canClick is false. The flags are synced just
    // before, so a finish that ended in the model stops here in the same frame.
    if (isAutoPlay && canClick) mBoard->AutoPlayOneMove();
}

// The use is added to the stored count at once; only the sound and the new number wait for the end
// of the punch.
void UIGame::OnMagicWandReward() {
    DataUser::Instance().AddMagicTime(1);
    if (mMagicWandParticle) mMagicWandParticle->Play();
    mMagicWand->DoPunchScale({0.2f, 0.2f, 0.2f}, 0.3, 2, 1)->OnComplete([this] {
        sound::Speaker::Instance().PlayGameMagicWand();
        UpdateMagicTime();
    });
}

void UIGame::ShowMagicFail() {
    // One showing at a time: a second failure would otherwise be hidden early by the first one's
    // routine.
    if (isShowingMagicFail) return;
    isShowingMagicFail = true;
    mMagicWandFailAnimation->SetActive(true);
    double length = 0.6;
    if (auto* anim = mMagicWandFailAnimation->GetComponent<engine::TweenAnimation>()) {
        anim->Restart();
        // The message stays for the whole animation: a delay of 0.1 and two loops of 0.5 give 1.1
        // s. Loop counts below 1 count as one, and 0.6 s is used when there is no animation.
        length = anim->Delay() + anim->Duration() * std::max(1, anim->Loops());
    }
    StartRoutine([](UIGame* self, double wait) -> engine::Routine {
        co_await engine::Wait::Seconds(wait);
        self->mMagicWandFailAnimation->SetActive(false);
        self->isShowingMagicFail = false;
    }(this, length));
}

void UIGame::BtnMagicWand() {
    // Checked before the state of play, so a reward can be obtained even when the wand could not
    // be used at this moment.
    if (DataUser::Instance().GetMagicTime() <= 0) {
        if (mGameHost) mGameHost->ShowPayConfirm([this] { OnMagicWandReward(); });
        return;
    }
    if (!isPlayingGame || isMagicShaking || isMagicWandBusy || isAutoPlay || mFinishedGame) return;
    // The two flags cover different spans: isMagicShaking ends with the punch, while
    // isMagicWandBusy lasts until the board reports the end and holds back undo and the automatic
    // finish.
    isMagicShaking = true;
    isMagicWandBusy = true;
    if (mMagicWandParticle) mMagicWandParticle->Play();
    // Kept in a member so that PreSetDataState can kill it; otherwise its completion would use the
    // wand on the next table.
    mWandPunch = mMagicWand->DoPunchScale({0.2f, 0.2f, 0.2f}, 0.3, 2, 1);
    mWandPunch->OnComplete([this] {
        isMagicShaking = false;
        mBoard->MagicWandCard([this] { ShowMagicFail(); },
                              [this] {
                                  isMagicWandBusy = false;
                                  UpdateMagicTime();
                              });
    });
}

}  // namespace game
