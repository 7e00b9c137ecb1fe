#include "engine/prefs/PlayerPrefs.h"

#include <map>
#include <variant>

// Temporary in-memory store; replaced by the SQLite store.
namespace engine {

namespace {
using Value = std::variant<int, float, std::string>;
std::map<std::string, Value>& Store() {
    static std::map<std::string, Value> store;
    return store;
}
std::string& Path() {
    static std::string path;
    return path;
}
template <class T>
T Get(const std::string& key, const T& def) {
    auto it = Store().find(key);
    if (it == Store().end()) return def;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return def;
}
}  // namespace

void PlayerPrefs::Open(const std::string& path) { Path() = path; }
void PlayerPrefs::Close() { Store().clear(); }
const std::string& PlayerPrefs::path() { return Path(); }
int PlayerPrefs::GetInt(const std::string& key, int d) { return Get(key, d); }
float PlayerPrefs::GetFloat(const std::string& key, float d) { return Get(key, d); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& d) { return Get(key, d); }
void PlayerPrefs::SetInt(const std::string& key, int v) { Store()[key] = v; }
void PlayerPrefs::SetFloat(const std::string& key, float v) { Store()[key] = v; }
void PlayerPrefs::SetString(const std::string& key, const std::string& v) { Store()[key] = v; }
bool PlayerPrefs::HasKey(const std::string& key) { return Store().count(key) != 0; }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().erase(key); }
void PlayerPrefs::DeleteAll() { Store().clear(); }
void PlayerPrefs::Save() {}
PlayerPrefs::Batch::Batch() {}
PlayerPrefs::Batch::~Batch() {}

}  // namespace engine
