/*
 * Turns the comma-separated song list into checked SongSpec rows. ReadSongList loads the whole
 * file and passes its text to ParseSongList, which splits each row and converts and checks its
 * fields in column order. The first failed check throws, and the error leaves with the row's line
 * number in front, so a caller gets either the full list or nothing.
 */
#include "songmaker/SongList.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "songmaker/Composer.h"

namespace songmaker {

namespace {

std::vector<std::string> Split(const std::string& line, char sep) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, sep)) out.push_back(field);
    // getline yields no field after a trailing separator: "a,b," gives "a" and "b" in the loop,
    // and the empty third field is added here.
    if (!line.empty() && line.back() == sep) out.emplace_back();
    return out;
}

int ToInt(const std::string& text, const char* what) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "120x" gives 120 without an error;
    // only the end check rejects it.
    if (ec != std::errc{} || end != text.data() + text.size()) {
        throw std::runtime_error(std::string("bad ") + what + " '" + text + "'");
    }
    return value;
}

int KeyRoot(const std::string& key) {
    static const char* names[] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
    for (int i = 0; i < 12; ++i) {
        if (key == names[i]) return i;
    }
    throw std::runtime_error("bad key '" + key + "'");
}

Mode ToMode(const std::string& m) {
    if (m == "major") return Mode::Major;
    if (m == "minor") return Mode::Minor;
    if (m == "dorian") return Mode::Dorian;
    if (m == "mixolydian") return Mode::Mixolydian;
    throw std::runtime_error("bad mode '" + m + "'");
}

}  // namespace

bool IsPlainSongPath(const std::string& path) {
    // The length test rejects a bare ".mp3" and keeps size() - 4 from wrapping.
    if (path.size() <= 4 || path.compare(path.size() - 4, 4, ".mp3") != 0) return false;
    if (path.find("..") != std::string::npos) return false;
    // Unsigned, so that bytes from 0x80 up, as in UTF-8 names, do not count as negative and fail
    // the < 0x20 test.
    for (unsigned char c : path) {
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ',' || c == '|') return false;
    }
    return true;
}

std::vector<SongSpec> ParseSongList(const std::string& text) {
    std::vector<SongSpec> songs;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Skipped lines are still counted, so error messages match the line numbers in an editor.
        if (number == 1 || line.empty()) continue;  // header
        try {
            auto f = Split(line, ',');
            if (f.size() != 8) throw std::runtime_error("8 columns expected");
            SongSpec s;
            s.path = f[0];
            if (!IsPlainSongPath(s.path)) throw std::runtime_error("bad path '" + s.path + "'");
            s.title = f[1];
            if (s.title.empty()) throw std::runtime_error("empty title");
            s.bpm = ToInt(f[2], "bpm");
            if (s.bpm < 60 || s.bpm > 200) throw std::runtime_error("bpm outside 60-200");
            s.keyRoot = KeyRoot(f[3]);
            s.mode = ToMode(f[4]);
            s.style = f[5];
            if (!Composer::KnowsStyle(s.style)) throw std::runtime_error("unknown style '" + s.style + "'");
            s.seconds = ToInt(f[6], "seconds");
            if (s.seconds < 90 || s.seconds > 180) throw std::runtime_error("seconds outside 90-180");
            s.seed = static_cast<unsigned>(ToInt(f[7], "seed"));
            // Output file names come from the path, so two rows sharing one would overwrite each
            // other's files.
            for (const auto& other : songs) {
                if (other.path == s.path) throw std::runtime_error("repeated path '" + s.path + "'");
            }
            songs.push_back(s);
        } catch (const std::runtime_error& e) {
            throw std::runtime_error("song list line " + std::to_string(number) + ": " + e.what());
        }
    }
    return songs;
}

std::vector<SongSpec> ReadSongList(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read song list " + file);
    std::ostringstream text;
    text << in.rdbuf();
    return ParseSongList(text.str());
}

}  // namespace songmaker
