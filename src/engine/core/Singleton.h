#pragma once
// Single-instance managers without true globals. Every instance lives in the current RunContext,
// created on first use and destroyed, newest first, when the context ends. A test (or the desktop
// shell) ends a context and opens a new one over the same preference store: that is "the player
// closed the app and started it again".
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class RunContext {
  public:
    RunContext();
    ~RunContext();
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    // The innermost live context. Throws when none is open: a manager used outside a run is a bug.
    static RunContext& Current();
    static bool HasCurrent();

    template <class T>
    T& Get() {
        if (T* found = Find<T>()) return *found;
        // T's constructor may create other singletons; they land before T and so outlive it.
        auto made = std::make_unique<T>();
        T* raw = made.get();
        mInstances.push_back({std::type_index(typeid(T)), Holder(made.release(), &Delete<T>)});
        return *raw;
    }

    template <class T>
    T* Find() {
        for (auto& [type, holder] : mInstances) {
            if (type == std::type_index(typeid(T))) return static_cast<T*>(holder.get());
        }
        return nullptr;
    }

    // Destroys every instance, newest first. Called by the destructor; safe to call twice.
    void End();

  private:
    using Holder = std::unique_ptr<void, void (*)(void*)>;
    template <class T>
    static void Delete(void* p) {
        delete static_cast<T*>(p);
    }

    std::vector<std::pair<std::type_index, Holder>> mInstances;
    RunContext* mPrevious = nullptr;
    bool mEnding = false;
};

// Gives T the game's `Instance()` door. T needs a public or befriended default constructor.
template <class T>
class Singleton {
  public:
    static T& Instance() { return RunContext::Current().Get<T>(); }
    static bool Exists() { return RunContext::HasCurrent() && RunContext::Current().Find<T>() != nullptr; }

  protected:
    Singleton() = default;
    ~Singleton() = default;
};

}  // namespace engine
