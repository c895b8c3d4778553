/*
 * Checks typed deal numbers, fills the slots of translated deal texts, and starts classic games.
 * The pad keeps its digits as text and turns them into a number on request, while the captions
 * read the current game's mode, date or deal number.
 */
#include "screens/DealNumbers.h"

#include "app/UIControl.h"
#include "engine/ui/Terms.h"
#include "game/UIGame.h"
#include "records/ExtraPlayState.h"
#include "screens/NewGameAd.h"
#include "screens/UIDailyChallenge.h"

namespace screens {

namespace {

std::string Fill(std::string text, const std::string& slot, const std::string& value) {
    // The search resumes after the inserted value, so a value that contains the slot is not
    // replaced again and the loop ends.
    for (size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + value.size()))
        text.replace(at, slot.size(), value);
    return text;
}

}  // namespace

void DealPadInput::Press(int digit) {
    if (digit < 0 || digit > 9 || mDigits.size() >= MAX_DIGITS) return;
    if (digit == 0 && mDigits.empty()) return;
    mDigits.push_back(static_cast<char>('0' + digit));
}

void DealPadInput::Back() {
    if (!mDigits.empty()) mDigits.pop_back();
}

std::optional<int> DealPadInput::Number(int tableSize) const {
    if (mDigits.empty()) return std::nullopt;
    // Press admits digits only, six at most, so the text parses and 999999 still fits an int.
    const int number = std::stoi(mDigits);
    if (number < 1 || number > tableSize) return std::nullopt;
    return number;
}

std::string DealCaption(const app::UIControl* control) {
    const engine::Terms& terms = engine::Terms::Instance();
    if (control && control->GetCurrentGameMode() == app::ManagerConfig::GameMode::daily) {
        const int month = control->GetDailyChallengeMonth();
        // Guards the index into the twelve month keys below.
        if (month < 1 || month > 12) return "";
        std::string text = terms.Translate("DEAL_DAILY");
        text = Fill(text, "{month}", terms.Translate(UIDailyChallenge::MONTH_KEYS[month - 1]));
        text = Fill(text, "{day}", std::to_string(control->GetDailyChallengeDate()));
        return Fill(text, "{year}", std::to_string(control->GetDailyChallengeYear()));
    }
    const int number = records::ExtraPlayState::Instance().GetDealNumber();
    // Zero or less means no numbered deal, hence an empty caption.
    return number > 0 ? Fill(terms.Translate("DEAL_NUMBER"), "{0}", std::to_string(number)) : "";
}

std::string DealShareText(int number) {
    return Fill(engine::Terms::Instance().Translate("DEAL_SHARE_TEXT"), "{0}", std::to_string(number));
}

std::string DealRangeError(int tableSize) {
    return Fill(engine::Terms::Instance().Translate("DEAL_PAD_ERROR"), "{0}", std::to_string(tableSize));
}

void StartClassicGame(engine::Ref<app::UIControl> owner, int dealNumber) {
    if (!owner || !owner->uiGame) return;
    ShowNewGameInterstitial();
    owner->SetCurrentGameMode(app::ManagerConfig::GameMode::normal);
    owner->uiGame->UpdateModeText();
    // The request has to precede the start it applies to; with 0 or less no request is made.
    if (dealNumber > 0) owner->uiGame->RequestDealNumber(dealNumber);
    owner->uiGame->StartNewGame();
}

}  // namespace screens
