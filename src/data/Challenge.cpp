/*
 * Turns a song's settings into a target score, the target into three caps, and the caps reached
 * but not yet claimed into a payout. FromConfig builds the rewards, ForCap lists what one cap
 * pays, and Sum adds up the range between Earn and Cap. The record functions convert the state to
 * and from its saved fields.
 */
#include "data/Challenge.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "data/PlayerDataText.h"
#include "data/RemoteCfg.h"
#include "data/Song.h"
#include "engine/core/Log.h"

int Challenge::Target(const Song& song, int scoreStep) {
    return song.MinChallenge + scoreStep * song.ChallengeStep;
}

std::string Challenge::ToRecord() const {
    return Path + "," + std::to_string(ScoreStep) + "," + std::to_string(Round) + "," +
           save_text::BoolText(IsDone) + "," + std::to_string(Cap) + "," + std::to_string(Earn);
}

// Fields are read in the order ToRecord writes them, so the two must change together.
std::optional<Challenge> Challenge::FromRecord(const std::vector<std::string>& fields) {
    if (fields.size() != 6) return std::nullopt;
    constexpr const char* what = "Chanllenged";
    Challenge c;
    c.Path = fields[0];
    c.ScoreStep = save_text::ParseInt(fields[1], what);
    c.Round = save_text::ParseInt(fields[2], what);
    c.IsDone = save_text::ParseBool(fields[3], what);
    c.Cap = save_text::ParseInt(fields[4], what);
    c.Earn = save_text::ParseInt(fields[5], what);
    return c;
}

// ---- caps

ChallengeCaps ChallengeCaps::For(int target) {
    // Dividing before doubling matters: a target of 200 gives 66, 132 and 200, where 200 * 2 / 3
    // would give 133.
    return {target / 3, (target / 3) * 2, target};
}

int ChallengeCaps::Reached(int score) const {
    // Tested from the top down, because a score that reaches cap 3 also passes the lower two.
    if (score >= cap3) return 3;
    if (score >= cap2) return 2;
    if (score >= cap1) return 1;
    return 0;
}

// ---- rewards

bool ChallengeRewards::Pays(Currency type) {
    return type == Currency::GOLD || type == Currency::DIAMOND || type == Currency::LIVE;
}

// One bad entry among the first two rejects the whole list, while later entries are not even
// checked. An empty array is valid and gives an empty bundle, so cap 3 then pays nothing.
std::optional<std::vector<CurrencyAmount>> ChallengeRewards::ParseBundle(const nlohmann::json& json) {
    if (!json.is_array()) return std::nullopt;
    std::vector<CurrencyAmount> bundle;
    for (const auto& entry : json) {
        if (bundle.size() == 2) break;  // only the first two entries count
        if (!entry.is_object()) return std::nullopt;
        auto type = entry.find("EarnType");
        auto earn = entry.find("Earn");
        if (type == entry.end() || !type->is_string() || earn == entry.end() || !earn->is_number())
            return std::nullopt;
        auto currency = ParseEnum<Currency>(type->get<std::string>());
        if (!currency) return std::nullopt;
        const double value = std::trunc(earn->get<double>());
        const double top = std::numeric_limits<int>::max();
        // Clamped before the cast, since converting a double outside the int range is undefined.
        // 12.9 becomes 12 and -5 becomes 0.
        bundle.push_back({*currency, static_cast<int>(std::clamp(value, 0.0, top))});
    }
    return bundle;
}

ChallengeRewards ChallengeRewards::FromConfig() {
    ChallengeRewards r;
    r.reward1 = std::max(0, RemoteCfg::GetInt(RemoteKey::ChallengeReward1));
    r.reward2 = std::max(0, RemoteCfg::GetInt(RemoteKey::ChallengeReward2));
    // When parsing fails, r.bundle keeps the default from its member initialiser.
    if (auto bundle = ParseBundle(RemoteCfg::GetJson(RemoteKey::ChallengeReward3)))
        r.bundle = std::move(*bundle);
    else
        engine::Log("ChallengeReward3: not a list of rewards, the built-in reward pays");
    return r;
}

std::vector<CurrencyAmount> ChallengeRewards::ForCap(int k) const {
    std::vector<CurrencyAmount> pay;
    if (k == 1 || k == 2) {
        pay.push_back({Currency::GOLD, k == 1 ? reward1 : reward2});
    } else if (k == 3) {
        for (const auto& entry : bundle)
            if (Pays(entry.type)) pay.push_back(entry);
    }
    return pay;
}

// With the default rewards, earn 1, cap 3 and multi 2, cap 2 adds 200 gold and cap 3 adds 300 gold
// and 20 lives, giving 500 gold and 20 lives. The result is empty when earn is not below cap, so
// claimed caps are not paid twice as long as the caller passes the current Earn.
std::vector<CurrencyAmount> ChallengeRewards::Sum(int earn, int cap, int multi) const {
    std::vector<CurrencyAmount> sum;
    for (int k = std::max(earn, 0) + 1; k <= std::min(cap, 3); ++k) {
        for (const auto& [type, amount] : ForCap(k)) {
            auto slot =
                std::find_if(sum.begin(), sum.end(), [t = type](const auto& s) { return s.type == t; });
            // insert may move the vector's storage, so slot is taken again from its return value.
            if (slot == sum.end()) slot = sum.insert(sum.end(), {type, 0});
            // Widened to long long so that the product and the sum cannot overflow int before the
            // upper limit is applied.
            const long long total =
                static_cast<long long>(slot->amount) + static_cast<long long>(multi) * amount;
            slot->amount = static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max()));
        }
    }
    return sum;
}
