// libFuzzer target: arbitrary bytes through every reader of the save's text forms, as a stored
// value would reach them (a list, its records, numbers, time stamps, ISO date-times), and the
// first eight bytes once more as a raw stamp. Any crash, leak or sanitizer report is a bug;
// SaveTextError is the expected way to refuse bad input.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "data/PlayerDataText.h"
#include "data/TextParse.h"

namespace {

using namespace save_text;

template <class Fn>
void Refusable(Fn fn) {
    try {
        fn();
    } catch (const SaveTextError&) {
    }
}

// A stamp that converts must print, and the text the save writes for it must read as a number.
void Stamp(double seconds) {
    DateTime d = FromSeconds(seconds);
    (void)DateTimeText(d);
    (void)ToSeconds(d);
    try {
        (void)ParseNumber(NumberText(seconds), "stamp");
    } catch (const SaveTextError&) {
        __builtin_trap();
    }
}

void Field(std::string_view text) {
    Refusable([&] { (void)ParseInt(text, "field"); });
    Refusable([&] { (void)ParseNumber(text, "field"); });
    Refusable([&] { (void)ParseBool(text, "field"); });
    Refusable([&] { Stamp(ParseTime(text, "field")); });
    Refusable([&] { (void)ParseIsoDateTime(text); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Field(text);
    Refusable([&] {
        std::vector<int> ids = ParseIntList(text, "ids");
        if (ParseIntList(IntListText(ids), "ids") != ids) __builtin_trap();
    });
    const std::vector<std::string> elements = SplitList(text);
    if (!elements.empty() && JoinList(elements) != text) __builtin_trap();
    for (const auto& element : elements)
        for (const auto& field : ::Split(element, ',')) Field(field);
    if (size >= sizeof(double)) {
        double raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        Refusable([&] { Stamp(raw); });
    }
    return 0;
}
