/*
 * Turns five toggles and a close button into a single answer. Awake collects the widgets and Init
 * links each toggle to its handler; a toggle switched on leads to StarMark, which records the
 * answer, reports it and closes the dialog. Closing takes the same path with 0 stars.
 */
#include "services/UITipRate.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "services/GameAnalytics.h"
#include "services/GameRate.h"

namespace services {

void UITipRate::Awake() {
    for (int i = 1; i <= 5; ++i)
        mStars.emplace_back(GetWidget<engine::Toggle>("Panel/Stars/Star" + std::to_string(i)));
    GetWidget<engine::Button>("Panel/BtnClose")->OnClick().AddListener([this] { DoClose(); });
}

void UITipRate::Start() {
    // Start and BeforeShow both ask for Init, so their order does not matter; mInit keeps the
    // listeners from being added twice.
    if (!mInit) Init();
}

void UITipRate::BeforeShow() {
    if (!mInit) Init();
}

void UITipRate::Init() {
    if (mStars.size() != 5) return;
    void (UITipRate::*handlers[5])(bool) = {&UITipRate::StarOne, &UITipRate::StarTow, &UITipRate::StarThree,
                                            &UITipRate::StarFour, &UITipRate::StarFive};
    for (int i = 0; i < 5; ++i) {
        if (!mStars[i]) return;
        auto handler = handlers[i];
        mStars[i]->OnValueChanged().AddListener([this, handler](bool on) { (this->*handler)(on); });
        mStars[i]->SetIsOnWithoutNotify(false);
    }
    mInit = true;
}

void UITipRate::StarOne(bool isOn) {
    if (isOn) StarMark(1);
}
void UITipRate::StarTow(bool isOn) {
    if (isOn) StarMark(2);
}
void UITipRate::StarThree(bool isOn) {
    if (isOn) StarMark(3);
}
void UITipRate::StarFour(bool isOn) {
    if (isOn) StarMark(4);
}
void UITipRate::StarFive(bool isOn) {
    if (isOn) StarMark(5);
}

void UITipRate::StarMark(int star) {
    if (mAnswered) return;
    mAnswered = true;
    engine::Log::Infof("Rate: ", star);
    // The chosen star and those before it light up while the dialog closes.
    for (int i = 0; i < static_cast<int>(mStars.size()); ++i) {
        // For 3 stars the indices 0 to 2 light up; for 0 none does. Setting them without
        // notification keeps the handlers from running again.
        if (mStars[i]) mStars[i]->SetIsOnWithoutNotify(i < star);
    }
    GameRate::Instance().Rate(star);
    GameAnalytics::Instance().OnEvent("Rate", std::to_string(star));
    Close(true);
}

void UITipRate::DoClose() {
    // While a child dialog exists the request to close is ignored, and no answer is recorded.
    for (const auto& son : GetFloatSonDialog()) {
        if (son) return;
    }
    StarMark(0);
}

}  // namespace services
