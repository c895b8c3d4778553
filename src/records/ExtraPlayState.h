#pragma once
// The settings and deal number of the play aids beyond the classic game (the winnable status, deal
// numbers), kept under a key of their own so that no classic record changes shape because of them.
#include "engine/core/Singleton.h"
#include "platform/Json.h"

namespace records {

class ExtraPlayState : public engine::Singleton<ExtraPlayState> {
  public:
    static constexpr const char* kSaveKey = "ExtraPlayState";

    struct Save {
        bool mWinnableBadge = true;
        int mDealNumber = 0;  // of the classic game on the table, counted from 1; 0: none (daily, unknown)
    };

    ExtraPlayState();

    bool GetWinnableBadge() const { return mSave.mWinnableBadge; }
    void SetWinnableBadge(bool on);
    int GetDealNumber() const { return mSave.mDealNumber; }
    // Out-of-range numbers are stored as 0 (no number shown).
    void SetDealNumber(int number);

  private:
    void Store();

    Save mSave;
};

KLONDIKE_JSON_RECORD(ExtraPlayState::Save, mWinnableBadge, mDealNumber)

}  // namespace records
