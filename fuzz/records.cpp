// Any text under the record keys: every owner loads it at start-up without a crash, and what the
// start leaves stored reads cleanly at the next start (damaged text is set aside once, not kept).
#include <cstdint>

#include "engine/core/Singleton.h"
#include "fuzz_support.h"
#include "game/DataTheme.h"
#include "game/DataUser.h"
#include "game/model/GamePlayingState.h"
#include "records/DataCalendarChallenge.h"
#include "records/DataCardStatistic.h"
#include "records/DataLogin.h"
#include "records/DataSetting.h"
#include "records/DataStatistics.h"

namespace {

constexpr const char* kKeys[] = {
    records::DataStatistics::kSaveKey,
    records::DataSetting::kSaveKey,
    records::DataCardStatistic::kDrawOneKey,
    records::DataCardStatistic::kDrawThreeKey,
    records::DataCardStatistic::kWinStatisticKey,
    records::DataLogin::kSaveKey,
    records::DataCalendarChallenge::kSaveKey,
    game::DataTheme::ThemeSaveName,
    game::GAME_PLAYING_STATE_KEY,
};

void StartOnce() {
    engine::RunContext run;
    records::DataSetting::Instance();
    records::DataStatistics::Instance().OpenApp();
    records::DataCardStatistic::Instance();
    records::DataLogin::Instance().isNewDay();
    records::DataCalendarChallenge::Instance();
    game::DataTheme::Instance();
    game::DataUser::Instance();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& harness = fuzzsupport::Harness::Instance();
    // The first byte picks the key that gets the text (all keys when it is past the last one), so
    // one damaged record can be tried among sound ones.
    if (size == 0) return 0;
    const std::size_t pick = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    constexpr std::size_t count = sizeof kKeys / sizeof kKeys[0];
    for (std::size_t i = 0; i < count; ++i) {
        harness.store->SetString(kKeys[i], pick >= count || pick == i ? text : std::string());
    }
    StartOnce();
    fuzzsupport::ErrorCount() = 0;
    StartOnce();
    if (fuzzsupport::ErrorCount() != 0) fuzzsupport::Fail("the second start logged errors");
    harness.ClearDataDir();
    return 0;
}
