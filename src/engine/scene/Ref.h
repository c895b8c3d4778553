#pragma once
// Weak handles to scene objects. A node or component can be destroyed while game code still holds
// it (a dialog closed, a card's hint copy deleted); a Ref to it then reads as null instead of
// dangling. Refs are cheap to copy and compare like pointers.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// Base of everything a Ref can point at. The life flag is shared with every Ref and cleared when
// the object dies.
class Object {
  public:
    Object() : mLife(std::make_shared<bool>(true)) {}
    virtual ~Object() { *mLife = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<bool>& LifeFlag() const { return mLife; }

  private:
    std::shared_ptr<bool> mLife;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : mPtr(object) {
        if (object) mLife = object->LifeFlag();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return mLife && *mLife ? mPtr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        mPtr = nullptr;
        mLife.reset();
    }

    friend bool operator==(const Ref& r, std::nullptr_t) { return r.Get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  private:
    T* mPtr = nullptr;
    std::shared_ptr<bool> mLife;
};

}  // namespace engine
