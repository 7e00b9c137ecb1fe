/*
 * Moves catalogue text between the built-in assets and the player's folder. The Load template
 * reads the file first and falls back to WriteBuiltIn and BuiltInFields, which both pick their
 * asset through BuiltInName.
 */
#include "data/CatalogueFile.h"

#include <stdexcept>

#include "data/RemoteCfg.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"

namespace catalogue {

std::string FilePath(const char* fileName) {
    return engine::PathCombine(engine::Application::persistentDataPath(), fileName);
}

std::string BuiltInName(const char* fileName) {
    std::string name = fileName;
    // "achievementconfig.csv" becomes "achievementconfig", or "achievementconfig_coins" while
    // ActiveDiamond is off.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".csv") == 0) name.resize(name.size() - 4);
    if (!RemoteCfg::GetBool(RemoteKey::ActiveDiamond)) name += "_coins";
    return name;
}

void WriteBuiltIn(const char* fileName, bool logText) {
    auto text = engine::Resources::LoadText(BuiltInName(fileName));
    if (!text) {
        engine::Log("Missing built-in catalogue " + BuiltInName(fileName));
        return;
    }
    if (logText) engine::Log(*text);
    std::string error;
    // Logged, not thrown, so Load can still return the built-in rows when the folder cannot be
    // written.
    if (!engine::WriteFileAtomically(FilePath(fileName), *text, &error)) engine::Log(error);
}

std::optional<std::string> ReadFileText(const char* fileName, std::string& error) {
    return engine::ReadFile(FilePath(fileName), &error);
}

void WriteRowsFile(const char* fileName, const std::string& text) {
    std::string error;
    if (!engine::WriteFileAtomically(FilePath(fileName), text, &error)) throw std::runtime_error(error);
}

std::vector<std::vector<std::string>> BuiltInFields(const char* fileName) {
    std::vector<std::vector<std::string>> out;
    // A missing asset is treated as empty text and yields no rows.
    auto lines = Split(engine::Resources::LoadText(BuiltInName(fileName)).value_or(""), '\n');
    // Starts at 1 because the first line is the header.
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string line = lines[i];
        // Files with CRLF line ends would otherwise keep a CR in the last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto fields = Split(line, ',');
        if (fields.size() >= 2) out.push_back(std::move(fields));
    }
    return out;
}

}  // namespace catalogue
