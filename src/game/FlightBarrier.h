#pragma once
// The one place that knows which cards are in the air and when a pile is idle again. The model
// marks the piles a change sends cards to (or back to) busy; the scene starts one flight for
// those cards and hands the landing step to the last card's move, so the step belongs to that
// card: a card reset with the table or destroyed ends it unrun. A pile is idle again when every
// flight into it has landed, and the game screen takes clicks again when none is left.
#include <array>
#include <map>
#include <vector>

#include "engine/core/Callback.h"
#include "game/model/Card.h"

namespace game {

class TableHost;
class TableModel;
class UICard;

class FlightBarrier {
  public:
    explicit FlightBarrier(TableModel& table) : mTable(table) {}
    void SetHost(TableHost* host) { mHost = host; }

    // `cards` set off; landing frees `slots`. The step returned lands the flight once: it frees the
    // piles, runs `landed`, and gives the clicks back when it was the last flight.
    [[nodiscard]] engine::Callback<> Start(std::vector<int> slots, const std::vector<UICard*>& cards,
                                           engine::Callback<> landed = {});
    // The table was cleared (its cards' moves ended with it): nothing is in the air.
    void Clear();

    bool IsBusy() const { return !mFlights.empty(); }
    int Count() const { return static_cast<int>(mFlights.size()); }
    bool IsCardInFlight(int cardId) const;
    // No flight into the pile is waiting to land.
    bool IsPileIdle(int slotId) const;

  private:
    struct Flight {
        std::vector<int> slots;
        std::vector<int> cards;
    };
    void Land(int flight, const engine::Callback<>& landed);

    TableModel& mTable;
    TableHost* mHost = nullptr;
    std::map<int, Flight> mFlights;
    std::array<int, SLOT_COUNT> mPileFlights{};
    int mNextFlight = 0;
};

}  // namespace game
