/*
 * Counts flights per pile and in total. Start records a flight and returns a step bound to its id;
 * running that step calls Land, which frees the piles, runs the caller's callback and may give the
 * clicks back.
 */
#include "game/FlightBarrier.h"

#include <algorithm>

#include "game/Board.h"
#include "game/UICard.h"

namespace game {

engine::Callback<> FlightBarrier::Start(std::vector<int> slots, const std::vector<UICard*>& cards,
                                        engine::Callback<> landed) {
    const int id = mNextFlight++;
    Flight flight;
    for (int slot : slots) {
        // Skipped slots are not recorded either, so Land can index mPileFlights without a check.
        if (slot < 0 || slot >= SLOT_COUNT) continue;
        ++mPileFlights[slot];
        flight.slots.push_back(slot);
    }
    for (const UICard* card : cards) flight.cards.push_back(card->mId);
    if (mFlights.empty() && mHost) mHost->SetCanClick(false);
    mFlights.emplace(id, std::move(flight));
    return [this, id, landed] { Land(id, landed); };
}

void FlightBarrier::Land(int id, const engine::Callback<>& landed) {
    auto it = mFlights.find(id);
    // Landed already, or forgotten with a cleared table.
    if (it == mFlights.end()) return;
    const std::vector<int> slots = std::move(it->second.slots);
    // Erased before any callback runs, so a repeated step finds nothing, and a flight started
    // inside `landed` keeps the clicks off.
    mFlights.erase(it);
    for (int slot : slots) {
        if (--mPileFlights[slot] == 0) mTable.LandFlight(slot);
    }
    landed();
    if (mFlights.empty() && mHost) mHost->SetCanClick(true);
}

void FlightBarrier::Clear() {
    mFlights.clear();
    // mNextFlight is not reset: a step left from before the clear can never match a newer flight.
    mPileFlights.fill(0);
}

bool FlightBarrier::IsCardInFlight(int cardId) const {
    for (const auto& [id, flight] : mFlights) {
        if (std::find(flight.cards.begin(), flight.cards.end(), cardId) != flight.cards.end()) return true;
    }
    return false;
}

bool FlightBarrier::IsPileIdle(int slotId) const {
    return slotId < 0 || slotId >= SLOT_COUNT || mPileFlights[slotId] == 0;
}

}  // namespace game
