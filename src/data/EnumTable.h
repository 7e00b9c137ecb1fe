#pragma once
// Tables indexed by the values of an enumeration that runs 0..N-1: its names, or any data by
// value. EnumName(value) gives the stored name; ParseEnum<E>(text) reads a name or a decimal
// number and refuses anything else (unknown names, out-of-range numbers, signs, spaces), so
// that a row holding such a value fails instead of carrying a made-up one.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

// An enumeration's names, in value order. Each enumeration specialises it next to its
// definition with: static constexpr std::array<std::string_view, N> names = {...};
template <class E>
struct EnumTable;

template <class E>
struct EnumNames {
    static std::span<const std::string_view> All() { return EnumTable<E>::names; }
};

// The row of value in a table indexed by value; null for a value outside the table.
template <class Row, class E>
const Row* RowOf(std::span<const Row> table, E value) {
    const auto i = static_cast<std::size_t>(value);
    return i < table.size() ? &table[i] : nullptr;
}
template <class Row, std::size_t N, class E>
const Row* RowOf(const std::array<Row, N>& table, E value) {
    return RowOf(std::span<const Row>(table), value);
}

namespace enum_detail {
// The index of text in names: an exact name, or a decimal number below names.size().
std::optional<std::size_t> ParseIndex(std::span<const std::string_view> names, std::string_view text);
}  // namespace enum_detail

template <class E>
std::size_t EnumCount() {
    return EnumNames<E>::All().size();
}

// The stored name of value; empty for a value outside the enumeration.
template <class E>
std::string_view EnumName(E value) {
    const std::string_view* name = RowOf(EnumNames<E>::All(), value);
    return name ? *name : std::string_view{};
}

// Reads a stored name or decimal number; nothing for anything else.
template <class E>
std::optional<E> ParseEnum(std::string_view text) {
    auto i = enum_detail::ParseIndex(EnumNames<E>::All(), text);
    if (!i) return std::nullopt;
    return static_cast<E>(*i);
}
