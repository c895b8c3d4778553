#pragma once
// The stored record of the game in progress (key "GamePlayingState"). Member names, order and
// types are the stored format: keep them as they stand.
#include <string>
#include <vector>

#include "platform/Json.h"

namespace game {

struct GamePlayingState {
    // Table lists, each bottom first: [0] stock, [1] waste, [2]..[8] tableau 1..7, [9]..[12]
    // foundations 1..4. Empty when there is no game to resume.
    std::vector<std::vector<int>> mAllCardIDList;
    // One list per tableau pile, one entry per card, bottom first: true = face up.
    std::vector<std::vector<bool>> mAllCardFlipList;
    std::vector<int> mElementList;      // [0] moves, [1] elapsed seconds, [2] score in points
    std::vector<int> mCurrentCardList;  // the current deal, kept to replay it
    bool isDrawOneCard = true;
    int mGameMode = 0;
    int mDailyChallengeCalendarPageIndex = 11;
    int mDailyChallengeYear = 0;
    int mDailyChallengeMonth = 0;
    int mDailyChallengeDate = 0;
    int mDailyChallengeId = 0;
    int mMagicWandTime = 5;

    // A new record dated on the device's current local day (the caller reads the date).
    static GamePlayingState Default(int year, int month, int day);

    bool HasTable() const { return !mAllCardIDList.empty(); }
    bool operator==(const GamePlayingState&) const = default;
};

// Table list positions of the stored record (they differ from pile ids).
constexpr int SAVED_DECK_LIST = 0;
constexpr int SAVED_DRAW_LIST = 1;
constexpr int SAVED_FIRST_PLAY_LIST = 2;
constexpr int SAVED_FIRST_WIN_LIST = 9;
constexpr int SAVED_LIST_COUNT = 13;
// mElementList positions.
constexpr int SAVED_ELEMENT_MOVES = 0;
constexpr int SAVED_ELEMENT_TIME = 1;
constexpr int SAVED_ELEMENT_SCORE = 2;

// Stored through GameSaveData under this key, written and read by the shared record conventions.
inline constexpr const char* GAME_PLAYING_STATE_KEY = "GamePlayingState";

KLONDIKE_JSON_RECORD(GamePlayingState, mAllCardIDList, mAllCardFlipList, mElementList, mCurrentCardList,
                     isDrawOneCard, mGameMode, mDailyChallengeCalendarPageIndex, mDailyChallengeYear,
                     mDailyChallengeMonth, mDailyChallengeDate, mDailyChallengeId, mMagicWandTime)

}  // namespace game
