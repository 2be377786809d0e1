#pragma once
// Reference counting for every engine object that the game holds by plain pointer.
//
// An object made by a factory (`T::create(...)`) starts with one reference that the
// frame release list owns: at the end of the frame the pool releases it, so the object is
// freed unless something (a parent node, an action, a running scene) held it meanwhile.
#include <cstdint>

namespace engine {

class Counted {
public:
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    virtual ~Counted();

    void hold();
    // Drops one reference; the object deletes itself when none is left.
    void letGo();
    // Hands one reference to the current frame release list; returns this.
    Counted* letGoAtFrameEnd();
    unsigned holdCount() const { return references_; }

protected:
    Counted() = default;

private:
    unsigned references_ = 1;
};

// Owning smart pointer for engine internals (holds on copy, lets go on destruction).
template <class T>
class Held {
public:
    Held() = default;
    Held(T* p) : p_(p) {
        if (p_) p_->hold();
    }
    Held(const Held& o) : Held(o.p_) {}
    Held(Held&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~Held() {
        if (p_) p_->letGo();
    }
    Held& operator=(Held o) noexcept {
        T* t = p_;
        p_ = o.p_;
        o.p_ = t;
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const Held& o) const { return p_ == o.p_; }

private:
    T* p_ = nullptr;
};

}   // namespace engine
