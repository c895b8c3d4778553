/*
 * Makes a new record for a given day; the members not set here keep the header's defaults.
 */
#include "game/model/GamePlayingState.h"

namespace game {

GamePlayingState GamePlayingState::Default(int year, int month, int day) {
    GamePlayingState state;
    state.mDailyChallengeYear = year;
    state.mDailyChallengeMonth = month;
    state.mDailyChallengeDate = day;
    // Each month counts as 31 days, so 5 March gives 5 + 93 - 31 = 67; the year is not part of the
    // id.
    state.mDailyChallengeId = day + month * 31 - 31;
    return state;
}

}  // namespace game
