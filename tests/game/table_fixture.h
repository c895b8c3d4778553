#pragma once
// The game screen built from its template on a headless screen, with the real assets, an
// in-memory store and a chosen deal; frames are stepped by hand and input goes through the
// engine's pointer path. Restart() ends the run context and launches again over the same store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Singleton.h"
#include "engine/input/Input.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Templates.h"
#include "game/Board.h"
#include "game/GameTemplates.h"
#include "game/ManagerSprite.h"
#include "game/Slots.h"
#include "game/UICard.h"
#include "game/UIGame.h"
#include "platform/Device.h"
#include "platform/MemoryPreferenceStore.h"
#include "records/DataSetting.h"
#include "support/error_log.h"
#include "support/pointer_path.h"

namespace table_test {

struct ScreenSize {
    int width = 720;
    int height = 1280;
};
constexpr ScreenSize PHONE{1080, 1920};
constexpr ScreenSize TALL{1080, 2340};
constexpr ScreenSize TABLET{1536, 2048};

// Stands in for the screen controller: keeps the play state and lists the pop-ups asked for.
class FakeGameHost : public game::GameHost {
  public:
    using GameMode = app::ManagerConfig::GameMode;
    GameMode GetCurrentGameMode() const override { return mode; }
    void SetCurrentGameMode(GameMode gammode) override { mode = gammode; }
    void SetCurrentGameDailyState(int calendarPageIndex, int year, int month, int date, int id) override {
        pageIndex = calendarPageIndex;
        this->year = year;
        this->month = month;
        this->date = date;
        this->id = id;
    }
    int GetDailyChallengeCalendarPageIndex() const override { return pageIndex; }
    int GetDailyChallengeYear() const override { return year; }
    int GetDailyChallengeMonth() const override { return month; }
    int GetDailyChallengeDate() const override { return date; }
    int GetDailyChallengeId() const override { return id; }
    void SetDailyNewDateComplete() override { newDateComplete = true; }
    app::ScreenFactors GetScreenFactors() const override { return screen; }
    void ShowWin() override { shown.push_back("ShowWin"); }
    void ShowMenu() override { shown.push_back("ShowMenu"); }
    void ShowOption() override { shown.push_back("ShowOption"); }
    void ShowTheme() override { shown.push_back("ShowTheme"); }
    void ShowPayConfirm(engine::Callback<> confirmCallback) override {
        shown.push_back("ShowPayConfirm");
        payConfirm = std::move(confirmCallback);
    }

    GameMode mode = GameMode::normal;
    int pageIndex = -1, year = 0, month = 0, date = 0, id = 0;
    bool newDateComplete = false;
    app::ScreenFactors screen;
    std::vector<std::string> shown;
    engine::Callback<> payConfirm;
};

class TableTest : public ::testing::Test {
  protected:
    TableTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "klondike-table-XXXXXX").string();
        mDir = mkdtemp(pattern.data());
        platform::DeviceSettings settings;
        settings.dataDir = mDir;
        settings.assetsDir = KLONDIKE_ASSETS_DIR;
        settings.lang = "en";
        mStore = new platform::MemoryPreferenceStore;
        mDevice =
            std::make_unique<platform::Device>(settings, std::unique_ptr<platform::PreferenceStore>(mStore));
        mDevice->GetClock().Set(2026, 3, 15);
        testsupport::CaptureErrors(errors);
    }
    ~TableTest() override {
        mRun.reset();
        engine::Log::SetSink(nullptr);
        mDevice.reset();
        std::filesystem::remove_all(mDir);
    }

    // A launch: the screen, the catalogue, the game screen built and shown (no deal yet).
    void Start(ScreenSize size = {720, 1280}, bool leftHanded = false) {
        mRun.reset();
        mRun = std::make_unique<engine::RunContext>();
        mSize = size;
        mLeft = leftHanded;
        engine::Screen::Instance().SetSize(size.width, size.height);
        engine::Screen::Instance().SetDpi(100);
        // A new run has a new controller, which works the screen factors out once.
        host = FakeGameHost{};
        host.screen = app::ScreenFactors::For(size.width, size.height);
        engine::Canvas::Instance().SetMatch(host.screen.match);
        engine::Assets::Instance().SetRoot(KLONDIKE_ASSETS_DIR);
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        mAudio = backend.get();
        engine::Audio::Instance().UseBackend(std::move(backend));
        game::RegisterGameComponents();
        game::ManagerSprite::Instance().LoadBigSprites();
        if (leftHanded != records::DataSetting::Instance().GetGameHandType())
            records::DataSetting::Instance().SetGameHandType(leftHanded);
        engine::Scene& scene = engine::Scene::Instance();
        mGame = engine::Templates::Instance().Instantiate<game::UIGame>(game::UIGame::TEMPLATE, scene.Root());
        ASSERT_NE(mGame, nullptr) << (errors.empty() ? "" : errors.front());
        mGame->SetGameHost(&host);
        mGame->InitWidgets();
        mGame->mLevelSource = [this](bool, int) -> std::optional<std::vector<int>> { return mNextDeal; };
        Frame();
    }
    void Restart() { Start(mSize, mLeft); }

    // Shows the screen; 0.3 s later it resumes or deals mNextDeal. Waits until the deal has landed.
    void ShowAndPlay() {
        ui().Show(false);
        RunFor(0.4);
        Settle();
    }
    void Frame(double dt = 1.0 / 60) { engine::Loop::Instance().Step(dt); }
    void RunFor(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) Frame();
    }
    // Steps frames until nothing flies, no pile is busy and the mask is down (at most `limit` s).
    bool Settle(double limit = 6) {
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (Quiet()) return true;
            Frame();
        }
        return Quiet();
    }
    bool Quiet() {
        if (board().IsBusy() || ui().mMask->ActiveSelf() || ui().isAutoPlay || !ui().canClick) return false;
        for (int id = 0; id < game::SLOT_COUNT; ++id) {
            if (table().GetSlotState(id) != game::SlotState::None) return false;
        }
        for (game::UICard* card : board().mAllCardList) {
            if (card->IsMoving()) return false;
        }
        return true;
    }

    engine::Vec2 NodePoint(engine::Node* node) const {
        engine::Vec3 p = node->Position();
        return {p.x, p.y};
    }
    engine::Vec2 CardPoint(int cardId) { return NodePoint(board().CardById(cardId)->GetNode()); }
    void Tap(engine::Vec2 p) {
        testsupport::PointerTap(p, [this] { Frame(); });
    }
    void TapCard(int cardId) { Tap(CardPoint(cardId)); }
    void Press(engine::Node* button) { Tap(NodePoint(button)); }
    // Press, move in steps of a few pixels, release.
    void DragTo(engine::Vec2 from, engine::Vec2 to, int steps = 8) {
        testsupport::PointerDrag(from, to, steps, [this] { Frame(); });
    }
    // Canvas point of a pile's next place (where a dragged card should be released).
    engine::Vec2 PileDropPoint(int slotId) {
        game::UISlot* slot = board().GetSlotByUC(slotId);
        const game::SlotData& data = slot->Data();
        engine::Vec3 local = data.Empty() ? slot->GetPosition() : slot->CardPlaces().back();
        engine::Node* cards = board().mBoardParent;
        engine::Affine2 m = cards->LocalToWorld();
        engine::Vec2 w = m.Apply({local.x, local.y});
        return w;
    }

    game::UIGame& ui() { return *mGame; }
    game::Board& board() { return *mGame->mBoard; }
    game::TableModel& table() { return mGame->mBoard->Table(); }

    std::string mDir;
    platform::MemoryPreferenceStore* mStore = nullptr;
    std::unique_ptr<platform::Device> mDevice;
    std::unique_ptr<engine::RunContext> mRun;
    game::UIGame* mGame = nullptr;
    FakeGameHost host;
    std::optional<std::vector<int>> mNextDeal;
    engine::RecordingAudioBackend* mAudio = nullptr;  // owned by the run's Audio
    ScreenSize mSize;
    bool mLeft = false;
    std::vector<std::string> errors;
};

// Ids 0..51 in order: pile k gets the ids after the first k(k+1)/2, the stock the last 24.
inline std::vector<int> OrderedDeal() {
    std::vector<int> ids(52);
    for (int i = 0; i < 52; ++i) ids[i] = i;
    return ids;
}

}  // namespace table_test
