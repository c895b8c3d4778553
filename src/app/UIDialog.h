#pragma once
// The base of every screen and pop-up: show, close and jump with their one-shot callbacks, the
// stepped opening and closing animations over the dialog's prepared animations, the link to the
// dialogs it stacks with, and the back key.
//
// Timed steps are routines bound to the dialog's node that end when it is hidden or destroyed, so a
// callback still waiting for its frame is lost if the dialog is hidden first.
//
// Template fields: "anims": a list of prepared animations, each "path" (the first TweenAnimation
// on the node at that path below the dialog), "path#id" (the one with that id) or null / "" (an
// empty entry).
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/ui/Templates.h"
#include "engine/ui/TweenAnimation.h"

namespace app {

class UIFloatDialog;

class UIDialog : public engine::Behaviour {
  public:
    // Instantiates "Prefabs/" + templateName (the type's name when empty) under `parent`, at the
    // parent's origin, with unit scale and no size offset; neither shows nor hides it. Null (logged
    // by the templates) when the template is missing or carries no T.
    template <class T>
    static T* Create(engine::Node* parent, const std::string& templateName = "") {
        std::string name = templateName.empty() ? DemangledName(typeid(T).name()) : templateName;
        T* dialog = engine::Templates::Instance().Instantiate<T>("Prefabs/" + name, parent);
        if (dialog) dialog->PlaceUnder();
        return dialog;
    }

    // --- virtual operations, in slot order ---
    virtual void SignInFloatSonDialog(UIFloatDialog* floatson);
    virtual void SignOutFloatSonDialog(UIFloatDialog* floatson);
    virtual void MakeRelationship();
    virtual void InitWidgets();
    virtual void AdaptiveScreen();
    virtual void Show(bool playAnim);
    virtual void BeforeShow() {}
    virtual void AfterShow() {}
    virtual void Close(bool playAnim);
    virtual void DoBeforeClose();
    virtual void DoAfterClose();
    virtual void AfterClose() {}
    virtual void DoClose();
    virtual void DoJumpTo(UIDialog* targetdialog);
    virtual void CloseToJump(bool playAnim);
    virtual void DoCloseToJump();
    virtual void PalyTween(engine::TweenAnimation* tween, bool forward, engine::Callback<> afterPlay);
    virtual void PalyAnimation(engine::TweenAnimation* anim, float speed, engine::Callback<> afterPlay);

    void JumpTo(UIDialog* targetdialog) { DoJumpTo(targetdialog); }
    bool IsShow() const { return GetDialogActiveSelf(); }
    bool GetDialogActiveSelf() const { return GetNode() && GetNode()->ActiveSelf(); }

    void SetParentDialog(UIDialog* parent) { parentDialog = parent; }
    void SetSonDialog(UIDialog* son);
    UIDialog* GetParentDialog() const { return parentDialog.Get(); }
    UIDialog* GetSonDialog() const { return sonDialog.Get(); }
    const std::vector<engine::Ref<UIFloatDialog>>& GetFloatSonDialog() const { return floatSonDialog; }
    void ClearFloatSonDialog() { floatSonDialog.clear(); }
    bool IsAdaptive() const { return isAdaptive; }

    // The together chains, for screens that open or close all their parts at once.
    void TogetherShowAnim();
    void TogetherCloseAnim();
    void TogetherCloseToJumpAnim();

    // The opening animations (entries may be null). Templates give them by path; tests set them.
    void SetAnims(std::vector<engine::TweenAnimation*> list);
    const std::vector<engine::Ref<engine::TweenAnimation>>& Anims();

    void LoadFields(const nlohmann::json& fields, engine::TemplateReader& reader) override;

    // One-shot slots: screens Add to them (or Clear and Add to replace); firing runs the chain once.
    engine::CallbackSlot<> beforeShowCallback;
    engine::CallbackSlot<> afterShowCallback;
    engine::CallbackSlot<> beforeCloseCallback;
    engine::CallbackSlot<> afterCloseCallback;
    engine::CallbackSlot<> afterJumpToCallback;

    UIDialog();

  protected:
    void Update() override;

    void SetDialogVisible(bool visible);
    // Starts a timed step that ends when the dialog is hidden or destroyed.
    void StartDialogRoutine(engine::Routine routine);
    // The parts of Show around the float dialog's move to the front.
    void ShowOpen();
    void ShowRest(bool playAnim);
    void StartBeforeShow();
    void StartAfterShow();

    // What a chain starts when it has run.
    enum class ChainEnd { AfterShow, AfterClose, CloseToJump };
    void RunChainEnd(ChainEnd end);
    engine::Routine OneByOne(bool forward, ChainEnd end);
    engine::Routine Together(bool forward, ChainEnd end);
    bool HasAnims();

    engine::Ref<UIDialog> parentDialog;
    engine::Ref<UIDialog> sonDialog;
    std::vector<engine::Ref<UIFloatDialog>> floatSonDialog;
    engine::Callback<> JumpToCallback;
    bool isAdaptive = false;

  private:
    friend class BackKeyWatch;
    void PlaceUnder();
    void ResolveAnims();

    std::vector<engine::Ref<engine::TweenAnimation>> anims;
    std::vector<std::string> mAnimPaths;
    bool mAnimsResolved = false;
    // Whether pop-ups floated over this dialog when the back key went down in this frame.
    bool mHadFloatSonsAtBackKey = false;
};

}  // namespace app
