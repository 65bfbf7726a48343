#pragma once
// Bit-flag option families as enum types of their own. A family opts in by
// setting kIsFlagEnum; a | b then keeps the family's type, so a flag of
// another family (or a bare number) no longer compiles in its place.
#include <type_traits>

template <typename E>
inline constexpr bool kIsFlagEnum = false;

template <typename E>
requires kIsFlagEnum<E>
constexpr E operator|(E a, E b) {
    using Bits = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<Bits>(a) | static_cast<Bits>(b));
}

template <typename E>
requires kIsFlagEnum<E>
constexpr E& operator|=(E& a, E b) {
    return a = a | b;
}

// The flags without those of mask.
template <typename E>
requires kIsFlagEnum<E>
constexpr E WithoutFlags(E flags, E mask) {
    using Bits = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<Bits>(flags) & ~static_cast<Bits>(mask));
}

// The flags of mask that flags holds.
template <typename E>
requires kIsFlagEnum<E>
constexpr E OnlyFlags(E flags, E mask) {
    using Bits = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<Bits>(flags) & static_cast<Bits>(mask));
}
