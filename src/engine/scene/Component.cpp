#include "engine/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/scene/Scene.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    if (mNode && mNode->GetScene()) mNode->GetScene()->SyncComponent(*this);
}

void Component::Destroy() {
    if (mDestroying) return;
    // Set before queuing, so a repeated call does not queue the component twice.
    mDestroying = true;
    if (mNode && mNode->GetScene()) mNode->GetScene()->QueueDestroy(this);
}

RoutineHandle Component::StartRoutine(Routine routine, RoutineOptions options) {
    return Loop::Current().Routines().Start(GetOwner(), std::move(routine), options);
}

void Component::LoadFields(const nlohmann::json&, TemplateReader&) {}

std::string Component::DemangledName(const char* mangled) {
    int status = 0;
    // The demangler allocates with malloc, hence std::free as the deleter; if it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    std::string full = status == 0 && name ? name.get() : mangled;
    // Drop namespaces: logs name classes as the templates do.
    size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

std::string Component::TypeName() const {
    // The class is polymorphic, so typeid gives the most derived type and subclasses need no
    // override.
    return DemangledName(typeid(*this).name());
}

namespace {
// Nearest node that carries a template name, starting with the given node itself; null outside any
// template.
Node* InstanceRoot(Node* from) {
    for (Node* n = from; n; n = n->Parent()) {
        if (!n->TemplateName().empty()) return n;
    }
    return nullptr;
}
}  // namespace

void Component::ReportMissingWidget(std::string_view path, const std::string& what) {
    Node* root = InstanceRoot(mNode);
    std::string where = root ? root->TemplateName() : "node " + mNode->Path();
    Log::Errorf("Template ", where, ": ", TypeName(), " needs ", what, " at \"", path, "\" under \"",
                mNode->Name(), "\", which the template lacks");
    // Every instance around it fails: a nested template's gap breaks the one that contains it.
    for (Node* n = root; n; n = n->Parent()) {
        if (!n->TemplateName().empty()) n->MarkBrokenInstance();
    }
}

Node* Component::MissingWidgetHolder() {
    Node* root = InstanceRoot(mNode);
    Node* host = root ? root : mNode;
    static constexpr const char* HOLDER = "(missing widgets)";
    Node* holder = host->Find(HOLDER);
    if (!holder) {
        holder = host->AddChild(HOLDER);
        holder->SetActive(false);
    }
    // One stand-in node per request, so two missing widgets of one type stay distinct.
    return holder->AddChild("missing");
}

}  // namespace engine
