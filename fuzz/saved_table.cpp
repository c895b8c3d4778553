// Any stored game: the saved-table check either refuses it with a reason or passes a table that
// resumes with all 52 cards, a face-up card on every tableau pile, and saves back as it was read.
// Inputs starting with '{' are record text; others are bytes that place the 52 cards (one byte a
// card: its pile and face), which reaches legal tables far more often than text does.
#include <cstdint>

#include "fuzz_support.h"
#include "game/model/SavedTableCheck.h"
#include "game/model/TableModel.h"

namespace {

game::GamePlayingState FromBytes(const std::uint8_t* data, std::size_t size) {
    game::GamePlayingState state;
    state.mAllCardIDList.assign(game::SAVED_LIST_COUNT, {});
    state.mAllCardFlipList.assign(game::PLAY_SLOT_COUNT, {});
    for (int id = 0; id < game::CARD_COUNT; ++id) {
        const std::uint8_t b = static_cast<std::size_t>(id) < size ? data[id] : 0;
        // Cards go in rank order from the King down, so runs and foundations can form.
        const int card = (12 - id / 4) + 13 * (id % 4);
        const int list = (b & 0x7f) % game::SAVED_LIST_COUNT;
        auto& ids = state.mAllCardIDList[list];
        if (list >= game::SAVED_FIRST_WIN_LIST) {
            ids.insert(ids.begin(), card);  // foundations build up from the Ace
        } else {
            ids.push_back(card);
        }
        if (list >= game::SAVED_FIRST_PLAY_LIST && list < game::SAVED_FIRST_WIN_LIST)
            state.mAllCardFlipList[list - game::SAVED_FIRST_PLAY_LIST].push_back((b & 0x80) != 0);
    }
    return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::Harness::Instance();
    game::GamePlayingState state;
    if (size > 0 && data[0] == '{') {
        try {
            state = platform::FromJsonText<game::GamePlayingState>(
                std::string(reinterpret_cast<const char*>(data), size));
        } catch (const nlohmann::json::exception&) {
            return 0;
        }
    } else {
        state = FromBytes(data, size);
    }
    std::string repaired;
    if (!game::CheckSavedTable(state, &repaired).empty() || !state.HasTable()) return 0;

    game::TableModel table;
    if (!table.StartLastGame(state)) fuzzsupport::Fail("a passed table does not resume");
    int cards = 0;
    for (int id = 0; id < game::SLOT_COUNT; ++id) {
        const auto& pile = table.GetSlotByUC(id).mCardList;
        cards += static_cast<int>(pile.size());
        if (id >= game::FIRST_PLAY_SLOT_ID && !pile.empty() && !pile.back().mFlip)
            fuzzsupport::Fail("a tableau pile ends face down");
    }
    if (cards != game::CARD_COUNT) fuzzsupport::Fail(std::to_string(cards) + " cards on the table");
    game::GamePlayingState saved;
    if (!table.SaveCardList(saved)) {
        // Only a table with everything on the foundations has nothing to save.
        if (table.GetSlotByUC(game::FIRST_WIN_SLOT_ID).Count() != 13) fuzzsupport::Fail("nothing saved");
        return 0;
    }
    if (saved.mAllCardIDList != state.mAllCardIDList || saved.mAllCardFlipList != state.mAllCardFlipList)
        fuzzsupport::Fail("the table saves back differently");
    std::string again;
    if (!game::CheckSavedTable(saved, &again).empty() || !again.empty())
        fuzzsupport::Fail("a resumed table fails the check when saved");
    return 0;
}
