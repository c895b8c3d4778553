#pragma once
// An on/off widget, and the group that makes toggles exclusive (tabs, option rows). A toggle shows
// its mark node exactly while it is on. In a group at most one toggle is on; unless the group
// allows switching off, exactly one is, and tapping the one that is on leaves it on.
#include <string>
#include <vector>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Component, public IPointerClickHandler {
  public:
    bool IsOn() const { return mIsOn; }
    // Changes the value; the listeners hear of it only when it really changed.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    UiEvent<bool>& OnValueChanged() { return mOnValueChanged; }

    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool on) { mInteractable = on; }
    bool IsInteractable() const;

    ToggleGroup* Group() const {
        Resolve();
        return mGroup.Get();
    }
    void SetGroup(ToggleGroup* group);
    // The node shown while the toggle is on (its check mark or selected look).
    Node* Mark() const {
        Resolve();
        return mMark.Get();
    }
    void SetMark(Node* mark);

    void OnPointerClick(PointerEventData& event) override;
    void LoadFields(const nlohmann::json& fields, TemplateReader& reader) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowMark();
    // The template's paths, resolved on first use (a behaviour's Awake may set the toggle first).
    void Resolve() const;

    bool mIsOn = false;
    bool mInteractable = true;
    mutable Ref<ToggleGroup> mGroup;
    mutable Ref<Node> mMark;
    mutable bool mResolved = false;
    std::string mGroupPath;
    std::string mMarkPath;
    UiEvent<bool> mOnValueChanged;
};

class ToggleGroup : public Component {
  public:
    bool AllowSwitchOff() const { return mAllowSwitchOff; }
    void SetAllowSwitchOff(bool on) { mAllowSwitchOff = on; }
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    const std::vector<Ref<Toggle>>& Toggles() const { return mToggles; }
    void SetAllTogglesOff(bool notify = true);
    // With switching off not allowed: if none is on, the first is switched on; if several are,
    // only the first stays on.
    void EnsureValidState();

    void LoadFields(const nlohmann::json& fields, TemplateReader& reader) override;

  protected:
    void Start() override { EnsureValidState(); }

  private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void NotifyToggleOn(Toggle* toggle, bool notify);
    void Prune();

    bool mAllowSwitchOff = false;
    std::vector<Ref<Toggle>> mToggles;
};

}  // namespace engine
