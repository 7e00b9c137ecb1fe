#pragma once
// The diamond price of each continue of a run, from the configuration text "Continues"
// ("2|5|11|15|25": the first continue costs 2, the second 5, ...). The run director counts the
// entries to know how many continues a run allows, the revive popup reads the price.

#include <string>
#include <vector>

class ContinuePrices {
public:
    static constexpr const char* kDefault = "2|5|11|15|25";

    // The prices of a '|'-separated list of whole numbers >= 0. A text that is empty or holds
    // anything else gives the default list (logged), so the run and the popup always agree.
    static std::vector<int> Parse(const std::string& text);
    // The configuration's list.
    static std::vector<int> Get();
};
