#pragma once
// Screens built apart reach each other through slots of std::function. A slot already filled
// (by its owner, or by a test's fake) is kept.

#include <functional>
#include <type_traits>

template <class F>
void FillEmpty(std::function<F>& slot, std::type_identity_t<std::function<F>> fill) {
    if (!slot) slot = std::move(fill);
}
