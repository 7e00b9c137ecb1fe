#include "engine/prefs/PlayerPrefs.h"

#include <ctime>
#include <memory>

#include "engine/core/Log.h"
#include "engine/prefs/MoveAside.h"
#include "engine/prefs/PrefsDatabase.h"

namespace engine {

namespace {

struct PrefsState {
    std::unique_ptr<PrefsDatabase> db;  // the file's store, or in memory when path is empty
    std::string path;
    std::string waitingPath;  // the file read into memory because it cannot be written yet
    bool copyWanted = false;  // KeepCopy was asked while waiting
    bool unsaved = false;     // sets made while waiting that the file does not have yet
    int batchDepth = 0;
    bool readErrorLogged = false;  // reads can run every frame; one line per store is enough
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// The store in use; an in-memory one until Open and after Close. Null only when SQLite
// cannot even allocate that, and then every call falls back to defaults.
PrefsDatabase* Db() {
    auto& s = State();
    if (!s.db) {
        s.db = PrefsDatabase::OpenMemory();
        s.path.clear();
        s.readErrorLogged = false;
    }
    return s.db.get();
}

// Keys and SQLite's own reports can be long or span lines; a log line is short and single.
std::string OneLine(const std::string& text, size_t max) {
    size_t cut = text.size();
    if (cut > max) {
        cut = max;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8
    }
    std::string out = text.substr(0, cut);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    if (cut < text.size()) out += "...";
    return out;
}

std::string Quoted(const std::string& key) {
    // Appended rather than concatenated: GCC 12 at -O3 reports a false -Wrestrict for "\"" + s.
    std::string out(1, '"');
    out += OneLine(key, 80);
    out += '"';
    return out;
}
std::string Reason(const std::string& error) {
    return OneLine(error, 200);
}

std::string Where() {
    auto& s = State();
    if (!s.waitingPath.empty()) return "memory (for " + s.waitingPath + ")";
    return s.path.empty() ? "memory" : s.path;
}

// The values of a file that cannot be written, in an in-memory store; null when the file
// cannot be read either.
std::unique_ptr<PrefsDatabase> ReadIntoMemory(const std::string& path, std::string& error) {
    PrefsDatabase::Opened file = PrefsDatabase::OpenReadOnly(path);
    if (!file.db) {
        error = file.error;
        return nullptr;
    }
    auto rows = file.db->All();
    if (!file.db->lastError().empty()) {
        error = file.db->lastError();
        return nullptr;
    }
    std::unique_ptr<PrefsDatabase> memory = PrefsDatabase::OpenMemory();
    if (!memory) {
        error = "no memory for a store";
        return nullptr;
    }
    memory->Begin();
    for (const auto& [key, value] : rows) memory->Set(key, value);
    memory->Commit();
    return memory;
}

std::string CopyTheFileAside(const std::string& path) {
    std::string error;
    std::string copy = CopyAside(path, std::time(nullptr), error);
    if (copy.empty())
        Log("Cannot copy preferences file " + path + " aside (" + Reason(error) + ")");
    else
        Log("Preferences file " + path + " copied aside as " + copy);
    return copy;
}

// Forgets the file waiting to be written, saying so when that loses sets.
void StopWaiting() {
    auto& s = State();
    if (!s.waitingPath.empty() && s.unsaved)
        Log("Preferences file " + s.waitingPath +
            " could not be written again; the sets made since it was read are lost");
    s.waitingPath.clear();
    s.copyWanted = false;
    s.unsaved = false;
}

// While the file waits to be written, each set outside a batch tries to open it again; the
// first time it opens, the whole store is written to it in one transaction, or nothing is.
void WriteBackIfWaiting() {
    auto& s = State();
    if (s.waitingPath.empty() || s.batchDepth > 0 || !s.db) return;
    s.unsaved = true;
    PrefsDatabase::Opened opened = PrefsDatabase::OpenFile(s.waitingPath);
    if (!opened.db) return;  // still cannot be written; the line at Open said so
    if (s.copyWanted) {
        s.copyWanted = false;
        CopyTheFileAside(s.waitingPath);
    }
    const auto rows = s.db->All();
    PrefsDatabase& file = *opened.db;
    bool ok = s.db->lastError().empty() && file.Begin() && file.DeleteAll();
    for (const auto& [key, value] : rows) ok = ok && file.Set(key, value);
    ok = ok && file.Commit();
    if (!ok) {
        file.Rollback();
        return;
    }
    s.db = std::move(opened.db);
    s.path = s.waitingPath;
    s.waitingPath.clear();
    s.unsaved = false;
    Log("Preferences file " + s.path + " can be written again; the values kept in memory are saved in it");
}

void NoteReadError(const PrefsDatabase& db) {
    if (db.lastError().empty() || State().readErrorLogged) return;
    State().readErrorLogged = true;
    Log("Cannot read preferences from " + Where() + ": " + Reason(db.lastError()));
}

template <class T>
std::optional<T> Find(const std::string& key) {
    PrefsDatabase* db = Db();
    if (!db) return std::nullopt;
    std::optional<PrefValue> value = db->Get(key);
    NoteReadError(*db);
    if (!value) return std::nullopt;
    if (const T* typed = std::get_if<T>(&*value)) return *typed;
    return std::nullopt;
}

template <class T>
T Read(const std::string& key, const T& defaultValue) {
    return Find<T>(key).value_or(defaultValue);
}

void Write(const std::string& key, const PrefValue& value) {
    PrefsDatabase* db = Db();
    if (!db) return;
    bool inBatch = db->InTransaction();
    if (db->Set(key, value)) {
        WriteBackIfWaiting();
        return;
    }
    // After a disk error SQLite may roll the whole batch back, not just this set.
    std::string lost =
        inBatch && !db->InTransaction() ? "; the sets before it in this batch are lost too" : "";
    Log("Cannot save preference " + Quoted(key) + " in " + Where() + ": " + Reason(db->lastError()) + lost);
}

}  // namespace

void PlayerPrefs::Open(const std::string& path) {
    auto& s = State();
    s.db.reset();  // commits a batch still open on the old store
    s.path.clear();
    StopWaiting();
    s.readErrorLogged = false;

    PrefsDatabase::Opened opened = PrefsDatabase::OpenFile(path);
    using Problem = PrefsDatabase::Problem;
    if (opened.problem == Problem::Unusable || opened.problem == Problem::Locked) {
        std::string what = "Preferences file " + path +
                           (opened.problem == Problem::Locked ? " is locked by another process ("
                                                              : " is not a usable database (") +
                           Reason(opened.error) + ")";
        std::string moveError;
        std::string kept = MoveAside(path, std::time(nullptr), moveError);
        if (kept.empty()) {
            Log(what + " and cannot be moved aside (" + Reason(moveError) +
                "); preferences are kept in memory only");
        } else {
            opened = PrefsDatabase::OpenFile(path);
            if (opened.db)
                Log(what + "; kept it as " + kept + " and started a fresh one");
            else
                Log(what + "; kept it as " + kept + ", but a fresh one cannot be started (" +
                    Reason(opened.error) + "); preferences are kept in memory only");
        }
    } else if (opened.problem == Problem::CannotOpen) {
        std::string readError;
        if (auto memory = ReadIntoMemory(path, readError)) {
            Log("Preferences file " + path + " cannot be written (" + Reason(opened.error) +
                "); it is read into memory and saved back once it can be written");
            s.db = std::move(memory);
            s.waitingPath = path;
            return;
        }
        Log("Cannot open preferences file " + path + " (" + Reason(opened.error) +
            "); preferences are kept in memory only");
    }

    if (opened.db) {
        s.db = std::move(opened.db);
        s.path = path;
    }
    // Sets made later in a batch that began before Open are each saved on their own.
}

void PlayerPrefs::Close() {
    auto& s = State();
    s.db.reset();
    s.path.clear();
    StopWaiting();
}

const std::string& PlayerPrefs::path() {
    return State().path;
}

const std::string& PlayerPrefs::waitingPath() {
    return State().waitingPath;
}

std::string PlayerPrefs::KeepCopy() {
    auto& s = State();
    if (!s.waitingPath.empty()) {
        s.copyWanted = true;
        Log("Preferences file " + s.waitingPath + " is copied aside before it is next written");
        return "";
    }
    if (s.path.empty()) return "";
    return CopyTheFileAside(s.path);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Read(key, defaultValue);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Read(key, defaultValue);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Read(key, defaultValue);
}

std::optional<int> PlayerPrefs::FindInt(const std::string& key) {
    return Find<int>(key);
}

std::optional<std::string> PlayerPrefs::FindString(const std::string& key) {
    return Find<std::string>(key);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Write(key, value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Write(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Write(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    PrefsDatabase* db = Db();
    if (!db) return false;
    bool has = db->Has(key);
    NoteReadError(*db);
    return has;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    PrefsDatabase* db = Db();
    if (db && !db->Delete(key))
        Log("Cannot delete preference " + Quoted(key) + " in " + Where() + ": " + Reason(db->lastError()));
    WriteBackIfWaiting();
}

void PlayerPrefs::DeleteAll() {
    PrefsDatabase* db = Db();
    if (db && !db->DeleteAll())
        Log("Cannot delete the preferences in " + Where() + ": " + Reason(db->lastError()));
    WriteBackIfWaiting();
}

void PlayerPrefs::Save() {}

PlayerPrefs::Batch::Batch() {
    if (State().batchDepth++ > 0) return;
    PrefsDatabase* db = Db();
    if (db && !db->Begin())
        Log("Cannot start a batch of preferences in " + Where() + " (" + Reason(db->lastError()) +
            "); each set is saved on its own");
}

PlayerPrefs::Batch::~Batch() {
    if (--State().batchDepth > 0) return;
    PrefsDatabase* db = Db();
    if (db && !db->Commit())
        Log("Cannot save a batch of preferences in " + Where() + ": " + Reason(db->lastError()));
    WriteBackIfWaiting();
}

}  // namespace engine
