/*
 * Converts songs between catalogue rows, JSON and Song objects. FromRow and ToRow share the column
 * order of kSongListHeader, so a new column has to go into all three at the same position. The
 * JSON form also carries Velocity, ContentPath and LeaderboardGPGSId, which have no column. Both
 * readers insist on a plain file name as Path and report failure through an empty result with an
 * optional reason.
 */
#include "data/Song.h"

#include <nlohmann/json.hpp>

#include "data/TextParse.h"
#include "engine/core/Log.h"

const char* const kSongListHeader =
    "Level,Path,Name,Price,PriceType,BoxPercent1,BoxPercent2,BoxPercent3,MaxBox,Difficulty,Volume,Theme,"
    "Version,"
    "StarBonus1,StarBonus2,StarBonus3,MinChallenge,MaxChallenge,ChallengeStep,TryPlay,Label,LabelEnd,"
    "SongUnlock";

namespace {

// Gives indexed access to a row that may be short: a column past the end reads as missing instead
// of out of bounds. It keeps a reference, so the field vector must outlive it.
class RowReader {
public:
    explicit RowReader(const std::vector<std::string>& f) : f_(f) {}
    const std::string* At(size_t i) const { return i < f_.size() ? &f_[i] : nullptr; }
    std::optional<int> Int(size_t i) const {
        auto s = At(i);
        return s ? ParseInt(*s) : std::nullopt;
    }

private:
    const std::vector<std::string>& f_;
};

}  // namespace

// Path, Name, Price, PriceType, Difficulty, Volume and Version are required and fail the row when
// missing. The other columns fall back to a default, so a row needs at least 13 columns.
std::optional<Song> Song::FromRow(const std::vector<std::string>& fields, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Song> {
        if (error) *error = engine::Printable(why, 300);  // it quotes the row's own bytes
        return std::nullopt;
    };
    RowReader r(fields);
    Song s;
    s.Level = r.Int(0).value_or(-1);
    if (!r.At(1)) return fail("song row without a Path");
    s.Path = *r.At(1);
    // The Path names files in the song folder and is stored in '|' and ',' lists.
    if (!IsPlainFileName(s.Path)) return fail("song Path is not a plain file name: " + s.Path);
    if (!r.At(2)) return fail("song row without a Name");
    s.Name = *r.At(2);
    auto price = r.Int(3);
    if (!price) return fail("bad Price in song row " + s.Path);
    s.Price = *price;
    auto priceType = r.At(4) ? ParseEnum<Currency>(*r.At(4)) : std::nullopt;
    if (!priceType) return fail("bad PriceType in song row " + s.Path);
    s.PriceType = *priceType;
    s.Velocity = 1;

    // These four count as one group: if one is missing or not a number, all become 0, not the
    // class defaults of 50 and 3. Columns 40, 60, x, 3 thus give four zeros.
    auto b1 = r.Int(5), b2 = r.Int(6), b3 = r.Int(7), mb = r.Int(8);
    if (b1 && b2 && b3 && mb) {
        s.BoxPercent1 = *b1, s.BoxPercent2 = *b2, s.BoxPercent3 = *b3, s.MaxBox = *mb;
    } else {
        s.BoxPercent1 = s.BoxPercent2 = s.BoxPercent3 = s.MaxBox = 0;
    }
    if (!r.At(9)) return fail("song row without a Difficulty: " + s.Path);
    s.Difficulty = ToUpper(*r.At(9));
    auto volume = r.At(10) ? ParseFloat(*r.At(10)) : std::nullopt;
    if (!volume) return fail("bad Volume in song row " + s.Path);
    s.Volume = *volume;
    // An unreadable theme becomes 1 here, while a Song built without a row starts with 0.
    s.Theme = r.Int(11).value_or(1);
    auto version = r.Int(12);
    if (!version) return fail("bad Version in song row " + s.Path);
    s.Version = *version;

    auto s1 = r.Int(13), s2 = r.Int(14), s3 = r.Int(15);
    if (s1 && s2 && s3) {
        s.StarBonus1 = *s1, s.StarBonus2 = *s2, s.StarBonus3 = *s3;
    } else {
        s.StarBonus1 = s.StarBonus2 = s.StarBonus3 = 0;
    }
    // TryPlay belongs to this group, so an unreadable TryPlay also clears the three challenge
    // values. Only the number 1 turns it on.
    auto c1 = r.Int(16), c2 = r.Int(17), c3 = r.Int(18), tp = r.Int(19);
    if (c1 && c2 && c3 && tp) {
        s.MinChallenge = *c1, s.MaxChallenge = *c2, s.ChallengeStep = *c3, s.TryPlay = *tp == 1;
    } else {
        s.MinChallenge = s.MaxChallenge = s.ChallengeStep = 0;
        s.TryPlay = false;
    }
    s.Label = r.At(20) ? *r.At(20) : "";
    s.LabelEnd = r.At(21) ? *r.At(21) : "";
    s.SongUnlock = r.At(22) ? *r.At(22) : "";
    // The id has no column of its own, so it takes the Label just read.
    s.LeaderboardGPGSId = s.Label;
    return s;
}

std::string Song::ToRow() const {
    std::string row;
    // Ends each value with a comma, which is why the last column is appended without it: 23
    // values, 22 commas.
    auto add = [&](const std::string& v) {
        row += v;
        row += ',';
    };
    add(std::to_string(Level));
    add(RowSafe(Path));
    add(RowSafe(Name));
    add(std::to_string(Price));
    add(std::string(EnumName(PriceType)));
    add(std::to_string(BoxPercent1));
    add(std::to_string(BoxPercent2));
    add(std::to_string(BoxPercent3));
    add(std::to_string(MaxBox));
    add(RowSafe(Difficulty));
    add(FormatFloat(Volume));
    add(std::to_string(Theme));
    add(std::to_string(Version));
    add(std::to_string(StarBonus1));
    add(std::to_string(StarBonus2));
    add(std::to_string(StarBonus3));
    add(std::to_string(MinChallenge));
    add(std::to_string(MaxChallenge));
    add(std::to_string(ChallengeStep));
    add(TryPlay ? "1" : "0");
    add(RowSafe(Label));
    add(RowSafe(LabelEnd));
    // An unset SongUnlock and an empty one look the same in the row; reading it back gives the
    // empty string.
    row += RowSafe(SongUnlock.value_or(""));
    return row;
}

// ---------------------------------------------------------------- JSON

std::string SongContainer::JsonEncode(const std::vector<Song>& songs) {
    nlohmann::json arr = nlohmann::json::array();
    for (const Song& s : songs) {
        nlohmann::json j;
        j["Level"] = s.Level;
        j["Path"] = s.Path;
        j["Name"] = s.Name;
        j["Price"] = s.Price;
        j["PriceType"] = static_cast<int>(s.PriceType);
        j["Velocity"] = s.Velocity;
        j["BoxPercent1"] = s.BoxPercent1;
        j["BoxPercent2"] = s.BoxPercent2;
        j["BoxPercent3"] = s.BoxPercent3;
        j["MaxBox"] = s.MaxBox;
        j["Difficulty"] = s.Difficulty;
        j["Volume"] = s.Volume;
        j["Theme"] = s.Theme;
        j["Version"] = s.Version;
        j["StarBonus1"] = s.StarBonus1;
        j["StarBonus2"] = s.StarBonus2;
        j["StarBonus3"] = s.StarBonus3;
        j["MinChallenge"] = s.MinChallenge;
        j["MaxChallenge"] = s.MaxChallenge;
        j["ChallengeStep"] = s.ChallengeStep;
        j["TryPlay"] = s.TryPlay;
        j["Label"] = s.Label;
        j["LabelEnd"] = s.LabelEnd;
        // An unset value is written as JSON null, so the decoder can tell it from an empty string.
        j["SongUnlock"] = s.SongUnlock ? nlohmann::json(*s.SongUnlock) : nlohmann::json();
        j["ContentPath"] = s.ContentPath ? nlohmann::json(*s.ContentPath) : nlohmann::json();
        j["LeaderboardGPGSId"] = s.LeaderboardGPGSId;
        arr.push_back(std::move(j));
    }
    // dump throws when a string is not valid UTF-8, and that exception goes on to the caller.
    return nlohmann::json{{"songs", arr}}.dump();
}

// One bad song rejects the whole list, so the caller gets either every song or none.
std::optional<std::vector<Song>> SongContainer::JsonDecode(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::vector<Song>> {
        if (error) *error = engine::Printable(why, 300);  // it quotes the row's own bytes
        return std::nullopt;
    };
    // With the last argument false, a syntax error gives a discarded value instead of an
    // exception.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("songs") || !doc["songs"].is_array())
        return fail("not a song list: the text has no \"songs\" array");
    std::vector<Song> songs;
    for (const auto& j : doc["songs"]) {
        if (!j.is_object()) return fail("a song of the list is not an object");
        Song s;
        try {
            // Converts a value to the field's own type. A missing or null key leaves the field's
            // default in place; a value that cannot be converted throws, and the catch below turns
            // that into a failure.
            auto num = [&](const char* k, auto& field) {
                if (j.contains(k) && !j[k].is_null()) field = j[k].get<std::decay_t<decltype(field)>>();
            };
            num("Level", s.Level);
            num("Path", s.Path);
            num("Name", s.Name);
            num("Price", s.Price);
            // The number goes through ParseEnum as text, so a value it does not accept fails the
            // list instead of being cast to the enum unchecked.
            int priceType = static_cast<int>(s.PriceType);
            num("PriceType", priceType);
            auto pt = ParseEnum<Currency>(std::to_string(priceType));
            if (!pt) return fail("bad PriceType in song " + s.Path);
            s.PriceType = *pt;
            num("Velocity", s.Velocity);
            num("BoxPercent1", s.BoxPercent1);
            num("BoxPercent2", s.BoxPercent2);
            num("BoxPercent3", s.BoxPercent3);
            num("MaxBox", s.MaxBox);
            num("Difficulty", s.Difficulty);
            num("Volume", s.Volume);
            num("Theme", s.Theme);
            num("Version", s.Version);
            num("StarBonus1", s.StarBonus1);
            num("StarBonus2", s.StarBonus2);
            num("StarBonus3", s.StarBonus3);
            num("MinChallenge", s.MinChallenge);
            num("MaxChallenge", s.MaxChallenge);
            num("ChallengeStep", s.ChallengeStep);
            // Needs JSON true or false; the number 1 that a row uses would throw here.
            num("TryPlay", s.TryPlay);
            num("Label", s.Label);
            num("LabelEnd", s.LabelEnd);
            if (j.contains("SongUnlock") && j["SongUnlock"].is_string())
                s.SongUnlock = j["SongUnlock"].get<std::string>();
            if (j.contains("ContentPath") && j["ContentPath"].is_string())
                s.ContentPath = j["ContentPath"].get<std::string>();
            num("LeaderboardGPGSId", s.LeaderboardGPGSId);
        } catch (const nlohmann::json::exception& e) {
            return fail("bad value in song " + s.Path + ": " + e.what());
        }
        // A missing Path is still empty at this point and is rejected here.
        if (!IsPlainFileName(s.Path)) return fail("song Path is not a plain file name: " + s.Path);
        // These texts are refused, not altered as ToRow would do, so a decoded song keeps its
        // texts unchanged when it is written as a row.
        for (const std::string* t : {&s.Name, &s.Difficulty, &s.Label, &s.LabelEnd})
            if (!IsRowSafe(*t)) return fail("song " + s.Path + " has a comma or line break in a text");
        if (s.SongUnlock && !IsRowSafe(*s.SongUnlock))
            return fail("song " + s.Path + " has a bad SongUnlock");
        songs.push_back(std::move(s));
    }
    return songs;
}
