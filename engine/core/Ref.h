#pragma once
// Ref<T>: a weak handle to an engine object. It reads as empty once the object is destroyed,
// so static Instance slots, pool records and late callbacks can hold one safely.

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

class Object;

namespace detail {

struct Life {
    bool alive = true;
};

// While a hierarchy is being cloned, every Ref copied into the clone registers here so that
// references into the original hierarchy can be pointed at the matching clone objects.
class CloneContext {
public:
    using RemapFn = void (*)(void* ref, const CloneContext& ctx);
    virtual ~CloneContext() = default;
    virtual void Track(void* ref, RemapFn fn) = 0;
    virtual void Untrack(void* ref) = 0;
    virtual Object* Find(const Object* original) const = 0;
    static CloneContext* current;
};

std::weak_ptr<Life> LifeOf(const Object* obj);

}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Assign(p); }
    Ref(T& r) { Assign(&r); }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& o) : ptr_(o.ptr_), obj_(o.obj_), life_(o.life_) {
        Register();
    }
    Ref(const Ref& o) : ptr_(o.ptr_), obj_(o.obj_), life_(o.life_) { Register(); }
    Ref(Ref&& o) noexcept : ptr_(o.ptr_), obj_(o.obj_), life_(std::move(o.life_)) { Register(); }
    Ref& operator=(const Ref& o) {
        ptr_ = o.ptr_;
        obj_ = o.obj_;
        life_ = o.life_;
        Register();
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        ptr_ = o.ptr_;
        obj_ = o.obj_;
        life_ = std::move(o.life_);
        Register();
        return *this;
    }
    ~Ref() {
        if (detail::CloneContext::current) detail::CloneContext::current->Untrack(this);
    }

    // The object, or nullptr once it is destroyed.
    T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }
    void reset() { *this = Ref(); }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    template <class U>
    friend class Ref;

    void Assign(T* p) {
        ptr_ = p;
        obj_ = p;  // T must derive from Object
        life_ = p ? detail::LifeOf(obj_) : std::weak_ptr<detail::Life>();
    }
    T& Deref() const {
        T* p = get();
        if (!p) throw std::runtime_error("Ref: the object has been destroyed or was never set");
        return *p;
    }
    void Register() {
        if (detail::CloneContext::current && ptr_) detail::CloneContext::current->Track(this, &Remap);
    }
    static void Remap(void* self, const detail::CloneContext& ctx) {
        auto* r = static_cast<Ref*>(self);
        Object* clone = ctx.Find(r->obj_);
        if (!clone) return;
        // The clone has the same dynamic type, so the subobject sits at the same offset.
        auto offset = reinterpret_cast<const char*>(r->ptr_) - reinterpret_cast<const char*>(r->obj_);
        r->ptr_ = reinterpret_cast<T*>(reinterpret_cast<char*>(clone) + offset);
        r->obj_ = clone;
        r->life_ = detail::LifeOf(clone);
    }

    T* ptr_ = nullptr;
    const Object* obj_ = nullptr;
    std::weak_ptr<detail::Life> life_;
};

}  // namespace engine
