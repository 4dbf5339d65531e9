#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace korvane {

/// A slot in the scene's table of generations, and the generation that one object or component was born in.
class Lifetime {
public:
    bool alive() const { return slot && *slot == generation; }

private:
    friend class Lifetimes;
    std::uint32_t* slot = nullptr;
    std::uint32_t generation = 0;
};

/// Slots are reused but never freed, so a lifetime can be tested for as long as its application exists.
class Lifetimes {
public:
    Lifetime begin();
    void end(Lifetime lifetime);

private:
    std::deque<std::uint32_t> slots;
    std::vector<std::uint32_t*> unused;
};

[[noreturn]] void throwDeadReference();

/// A reference to an object or component that tests false once its target is removed.
/// Following an empty or dead one throws, which costs the component its turn and nothing more.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& target) : target(&target), life(target.lifetime()) {}
    /// For an interface, which lives as long as the component that implements it.
    Ref(T& target, Lifetime life) : target(&target), life(life) {}
    template <class Derived>
    requires std::derived_from<Derived, T> Ref(const Ref<Derived>& other)
        : target(other.pointer()), life(other.lifetime()) {}

    explicit operator bool() const { return life.alive(); }
    T& operator*() const {
        if (!life.alive()) throwDeadReference();
        return *target;
    }
    T* operator->() const { return &**this; }

    /// Null when dead. Good until the end of the current step or frame.
    T* pointer() const { return life.alive() ? target : nullptr; }
    Lifetime lifetime() const { return life; }
    /// All dead references are equal.
    friend bool operator==(const Ref& a, const Ref& b) { return a.pointer() == b.pointer(); }

private:
    T* target = nullptr;
    Lifetime life;
};

}  // namespace korvane
