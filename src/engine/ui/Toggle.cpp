/*
 * Switches toggles on and off, keeps their mark nodes in step and enforces the rule of one choice
 * per group. Clicks and the public setters go through Set, which may refuse, then updates the
 * mark, lets the group switch the others off and last tells its own listeners. Toggles register
 * with their group while enabled and leave it when disabled, so the group weighs just the
 * registered ones. The group writes its members' state directly, past Set.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/LifeCheck.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TemplateReader.h"

namespace engine {

bool Toggle::IsInteractable() const {
    return mInteractable && CanvasGroup::AllowsInteraction(GetNode());
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Resolving first keeps a later lookup of the template's path from replacing the group given
    // here.
    Resolve();
    if (ToggleGroup* old = mGroup.Get()) old->Unregister(this);
    mGroup = group;
    if (group && IsActiveAndEnabled()) {
        group->Register(this);
        // A toggle that joins while on wins over those already on.
        if (mIsOn) group->NotifyToggleOn(this, true);
    }
}

void Toggle::SetMark(Node* mark) {
    Resolve();
    mMark = mark;
    ShowMark();
}

void Toggle::ShowMark() {
    if (Node* mark = Mark()) mark->SetActive(mIsOn);
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* group = Group();
    // The group's rules bind only while both the group and this toggle are active and enabled.
    bool grouped = group && group->IsActiveAndEnabled() && IsActiveAndEnabled();
    // The last toggle on in a group that must keep one on cannot be switched off.
    if (!on && grouped && !group->AllowSwitchOff() && mIsOn) {
        bool otherOn = false;
        for (Toggle* t : group->ActiveToggles()) otherOn = otherOn || t != this;
        if (!otherOn) return;
    }
    if (mIsOn == on) return;
    // The order matters to listeners. With A on and B tapped, B is already on when A's listeners
    // hear false, and B's own hear true after that.
    mIsOn = on;
    ShowMark();
    if (on && grouped) group->NotifyToggleOn(this, notify);
    if (notify) mOnValueChanged.Invoke(mIsOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (GetNode()->IsDestroying() && LifeCheck::Enabled())
        LifeCheck::Trip("a toggle press on " + GetNode()->Path());
    SetIsOn(!mIsOn);
}

void Toggle::Resolve() const {
    // Without a node nothing is marked resolved, so a later call tries again. Once marked, a bad
    // path is logged a single time.
    if (mResolved || !GetNode()) return;
    mResolved = true;
    if (!mMarkPath.empty()) {
        mMark = GetNode()->Find(mMarkPath);
        if (!mMark) Log::Errorf("Toggle ", GetNode()->Path(), ": no mark node at \"", mMarkPath, "\"");
    }
    if (!mGroupPath.empty()) {
        Node* groupNode = GetNode()->Find(mGroupPath);
        ToggleGroup* group = groupNode ? groupNode->GetComponent<ToggleGroup>() : nullptr;
        if (!group) Log::Errorf("Toggle ", GetNode()->Path(), ": no ToggleGroup at \"", mGroupPath, "\"");
        mGroup = group;
    }
}

void Toggle::Awake() {
    // LoadFields writes mIsOn without touching the mark, so the two are first matched here.
    ShowMark();
}

void Toggle::OnEnable() {
    if (ToggleGroup* group = Group()) group->Register(this);
}

void Toggle::OnDisable() {
    // Reads mGroup directly: a toggle that never resolved its group was never registered.
    if (ToggleGroup* group = mGroup.Get()) group->Unregister(this);
}

void Toggle::LoadFields(const nlohmann::json& fields, TemplateReader& reader) {
    reader.Read(fields, "isOn", mIsOn);
    reader.Read(fields, "interactable", mInteractable);
    reader.Read(fields, "mark", mMarkPath);
    reader.Read(fields, "group", mGroupPath);
}

void ToggleGroup::Prune() {
    std::erase_if(mToggles, [](const Ref<Toggle>& t) { return t == nullptr; });
}

void ToggleGroup::Register(Toggle* toggle) {
    Prune();
    // SetGroup and OnEnable may both register the same toggle; it is kept once, in order of
    // arrival.
    if (std::find(mToggles.begin(), mToggles.end(), toggle) == mToggles.end()) mToggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    std::erase_if(mToggles, [toggle](const Ref<Toggle>& t) { return t == toggle || t == nullptr; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (auto& ref : mToggles) {
        if (Toggle* t = ref.Get(); t && t->IsOn()) on.push_back(t);
    }
    return on;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // A copy: a listener may register or drop toggles.
    auto toggles = mToggles;
    for (auto& ref : toggles) {
        Toggle* t = ref.Get();
        if (!t || t == toggle || !t->IsOn()) continue;
        // The mark and value change before the listener is called, so it sees this toggle already
        // off.
        t->mIsOn = false;
        t->ShowMark();
        if (notify) t->mOnValueChanged.Invoke(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    auto toggles = mToggles;
    for (auto& ref : toggles) {
        Toggle* t = ref.Get();
        if (!t || !t->IsOn()) continue;
        // Set would refuse to switch off the last toggle of a group that must keep one on.
        t->mIsOn = false;
        t->ShowMark();
        if (notify) t->mOnValueChanged.Invoke(false);
    }
}

void ToggleGroup::EnsureValidState() {
    // Pruning first means front() below cannot be a dead reference.
    Prune();
    if (mToggles.empty()) return;
    auto on = ActiveToggles();
    if (on.empty()) {
        if (!mAllowSwitchOff) mToggles.front()->SetIsOn(true);
        return;
    }
    // Applies even when switching off is allowed: with A, B and C on, B and C go off and their
    // listeners hear it.
    for (size_t i = 1; i < on.size(); ++i) {
        on[i]->mIsOn = false;
        on[i]->ShowMark();
        on[i]->mOnValueChanged.Invoke(false);
    }
}

void ToggleGroup::LoadFields(const nlohmann::json& fields, TemplateReader& reader) {
    reader.Read(fields, "allowSwitchOff", mAllowSwitchOff);
}

}  // namespace engine
