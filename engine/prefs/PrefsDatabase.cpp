#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

namespace engine {

namespace {

// The type names stored beside each value.
constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";

// Floats are kept as their 32-bit pattern in an INTEGER: exact for every value, NaN and -0
// included, which a REAL column does not promise (SQLite stores NaN as NULL).
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL,"
    " value NOT NULL)";

// Marks a file as a preference store, so a database of another program is never taken for one.
constexpr int kApplicationId = 0x42525046;  // "BRPF"

// Long enough to ride out another connection's checkpoint or commit, short enough that a
// store held by a stuck process does not stall start-up.
constexpr int kBusyTimeoutMs = 1000;

PrefsDatabase::Problem Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return PrefsDatabase::Problem::Locked;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:  // a table of ours with other columns, or a name clash
        case SQLITE_FORMAT:
            return PrefsDatabase::Problem::Unusable;
        default:
            return PrefsDatabase::Problem::CannotOpen;
    }
}

// A file name as the path of a "file:" URI: the characters a URI gives a meaning escaped.
std::string UriPath(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    int sys = db ? sqlite3_system_errno(db) : 0;
    if (sys != 0) text += std::string(" (") + std::strerror(sys) + ")";
    return text;
}

// The first column of a one-row query; rc gets the step's result (SQLITE_OK on a row).
int QueryInt(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    int value = 0;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            value = sqlite3_column_int(st, 0);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_ERROR;
        }
    }
    sqlite3_finalize(st);
    return value;
}

// Resets a statement and drops its bindings when a call is done with it, so the bound
// strings (bound without copying) never outlive the call.
class InUse {
public:
    explicit InUse(sqlite3_stmt* st) : st_(st) {}
    ~InUse() {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    }
    InUse(const InUse&) = delete;
    InUse& operator=(const InUse&) = delete;

private:
    sqlite3_stmt* st_;
};

int BindText(sqlite3_stmt* st, int index, const std::string& text) {
    return sqlite3_bind_text64(st, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int BindText(sqlite3_stmt* st, int index, const char* text) {
    return sqlite3_bind_text(st, index, text, -1, SQLITE_STATIC);
}

// Builds the value in place: moving a temporary variant into the optional trips a false
// "may be used uninitialized" in GCC 12.
template <class T, class... Args>
std::optional<PrefValue> Made(Args&&... args) {
    return std::optional<PrefValue>(std::in_place, std::in_place_type<T>, std::forward<Args>(args)...);
}

std::optional<PrefValue> ReadValue(sqlite3_stmt* st) {
    const char* type = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (!type) return std::nullopt;
    int valueType = sqlite3_column_type(st, 1);
    if (std::strcmp(type, kInt) == 0 && valueType == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(st, 1);
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return Made<int>(static_cast<int>(v));
    }
    if (std::strcmp(type, kFloat) == 0 && valueType == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(st, 1);
        if (v < 0 || v > UINT32_MAX) return std::nullopt;
        return Made<float>(std::bit_cast<float>(static_cast<std::uint32_t>(v)));
    }
    if (std::strcmp(type, kString) == 0 && valueType == SQLITE_TEXT) {
        const unsigned char* text = sqlite3_column_text(st, 1);
        int bytes = sqlite3_column_bytes(st, 1);
        return Made<std::string>(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
    }
    // Written by something else: reads as missing, so the caller gets its default.
    return std::nullopt;
}

}  // namespace

void PrefsDatabase::CloseDb::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void PrefsDatabase::Finalize::operator()(sqlite3_stmt* st) const {
    sqlite3_finalize(st);
}

PrefsDatabase::PrefsDatabase(sqlite3* db) : db_(db) {}

PrefsDatabase::~PrefsDatabase() {
    // Closing would roll an open batch back; its sets were meant to be kept.
    if (db_ && InTransaction()) Commit();
}

PrefsDatabase::Opened PrefsDatabase::OpenFile(const std::string& path) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw));
    if (rc != SQLITE_OK) return Opened{nullptr, Problem::CannotOpen, ErrorText(raw, rc)};
    // SQLite quietly falls back to read-only when the file is write-protected.
    if (sqlite3_db_readonly(raw, "main") == 1)
        return Opened{nullptr, Problem::CannotOpen, "the file is read-only"};
    return Ready(std::move(db), true);
}

PrefsDatabase::Opened PrefsDatabase::OpenReadOnly(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return Opened{nullptr, Problem::CannotOpen, "there is no file to read"};
    Opened opened;
    for (bool unchanging : {false, true}) {
        if (unchanging && std::filesystem::file_size(path + "-wal", ec) > 0 && !ec)
            return Opened{nullptr, Problem::CannotOpen,
                          "its log holds writes that cannot be read without writing (" + opened.error + ")"};
        std::string uri = "file:" + UriPath(path) + (unchanging ? "?mode=ro&immutable=1" : "?mode=ro");
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw));
        if (rc != SQLITE_OK) {
            opened = Opened{nullptr, Problem::CannotOpen, ErrorText(raw, rc)};
            continue;
        }
        opened = Ready(std::move(db), false);
        if (opened.db || opened.problem != Problem::CannotOpen) return opened;
    }
    return opened;
}

PrefsDatabase::Opened PrefsDatabase::Ready(std::unique_ptr<PrefsDatabase> db, bool writable) {
    sqlite3* raw = db->db_.get();
    auto failed = [raw](int code) { return Opened{nullptr, Classify(code), ErrorText(raw, code)}; };
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);

    // The first read of the file: tells a locked, foreign or damaged file apart.
    int rc = SQLITE_OK;
    {
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(raw, "PRAGMA quick_check", -1, &check, nullptr);
        Statement owner(check);
        if (rc != SQLITE_OK) return failed(rc);
        rc = sqlite3_step(check);
        if (rc != SQLITE_ROW) return failed(rc);
        const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        if (!verdict || std::strcmp(verdict, "ok") != 0)
            return Opened{nullptr, Problem::Unusable, std::string("damaged: ") + (verdict ? verdict : "?")};
    }

    // Decide before changing anything, so a foreign database is kept exactly as it was.
    const int appId = QueryInt(raw, "PRAGMA application_id", rc);
    if (rc != SQLITE_OK) return failed(rc);
    const int objects = QueryInt(raw, "SELECT count(*) FROM sqlite_schema", rc);
    if (rc != SQLITE_OK) return failed(rc);
    if (appId != kApplicationId && (appId != 0 || objects != 0))
        return Opened{nullptr, Problem::Unusable, "a database of another program"};
    if (!writable) {
        // Nothing to read in an empty file: the in-memory store serves as well.
        if (appId != kApplicationId) return Opened{nullptr, Problem::CannotOpen, "the file holds no store"};
        if (!db->Prepare()) return failed(sqlite3_extended_errcode(raw));
        return Opened{std::move(db), Problem::None, ""};
    }
    if (appId != kApplicationId) {
        const std::string mark = "PRAGMA application_id = " + std::to_string(kApplicationId);
        rc = sqlite3_exec(raw, mark.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failed(rc);
    }

    // WAL is a speed-up, not a need: where the file system cannot share memory SQLite keeps
    // its rollback journal, and full sync makes every commit durable either way.
    sqlite3_exec(raw, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(raw, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    rc = sqlite3_exec(raw, kSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    if (!db->Prepare()) return failed(sqlite3_extended_errcode(raw));
    return Opened{std::move(db), Problem::None, ""};
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::OpenMemory() {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw));
    if (rc != SQLITE_OK) return nullptr;
    if (sqlite3_exec(raw, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return nullptr;
    if (!db->Prepare()) return nullptr;
    return db;
}

bool PrefsDatabase::Prepare() {
    struct {
        Statement* target;
        const char* sql;
    } const statements[] = {
        {&get_, "SELECT type, value FROM prefs WHERE key = ?1"},
        {&has_, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&set_,
         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
         " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
        {&all_, "SELECT type, value, key FROM prefs ORDER BY key"},
    };
    for (const auto& s : statements) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v3(db_.get(), s.sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        s.target->reset(st);
        if (rc != SQLITE_OK) return Fail();
    }
    return true;
}

bool PrefsDatabase::Fail() {
    lastError_ = ErrorText(db_.get(), sqlite3_errcode(db_.get()));
    return false;
}

bool PrefsDatabase::Exec(const char* sql) {
    lastError_.clear();
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) return Fail();
    return true;
}

bool PrefsDatabase::Run(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) return Fail();
    return true;
}

std::optional<PrefValue> PrefsDatabase::Get(const std::string& key) {
    lastError_.clear();
    sqlite3_stmt* st = get_.get();
    InUse use(st);
    if (BindText(st, 1, key) != SQLITE_OK) {
        Fail();
        return std::nullopt;
    }
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) return ReadValue(st);
    if (rc != SQLITE_DONE) Fail();
    return std::nullopt;
}

bool PrefsDatabase::Has(const std::string& key) {
    lastError_.clear();
    sqlite3_stmt* st = has_.get();
    InUse use(st);
    if (BindText(st, 1, key) != SQLITE_OK) return Fail();
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fail();
    return false;
}

bool PrefsDatabase::Set(const std::string& key, const PrefValue& value) {
    lastError_.clear();
    sqlite3_stmt* st = set_.get();
    InUse use(st);
    int rc = BindText(st, 1, key);
    if (rc == SQLITE_OK) {
        if (const int* i = std::get_if<int>(&value)) {
            rc = BindText(st, 2, kInt);
            if (rc == SQLITE_OK) rc = sqlite3_bind_int(st, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            rc = BindText(st, 2, kFloat);
            if (rc == SQLITE_OK) rc = sqlite3_bind_int64(st, 3, std::bit_cast<std::uint32_t>(*f));
        } else {
            rc = BindText(st, 2, kString);
            if (rc == SQLITE_OK) rc = BindText(st, 3, std::get<std::string>(value));
        }
    }
    if (rc != SQLITE_OK) return Fail();
    return Run(st);
}

bool PrefsDatabase::Delete(const std::string& key) {
    lastError_.clear();
    sqlite3_stmt* st = delete_.get();
    InUse use(st);
    if (BindText(st, 1, key) != SQLITE_OK) return Fail();
    return Run(st);
}

bool PrefsDatabase::DeleteAll() {
    lastError_.clear();
    InUse use(deleteAll_.get());
    return Run(deleteAll_.get());
}

std::vector<std::pair<std::string, PrefValue>> PrefsDatabase::All() {
    lastError_.clear();
    std::vector<std::pair<std::string, PrefValue>> rows;
    sqlite3_stmt* st = all_.get();
    InUse use(st);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(st, 2);
        std::optional<PrefValue> value = ReadValue(st);
        if (!key || !value) continue;
        rows.emplace_back(
            std::string(reinterpret_cast<const char*>(key), static_cast<size_t>(sqlite3_column_bytes(st, 2))),
            std::move(*value));
    }
    if (rc != SQLITE_DONE) Fail();
    return rows;
}

bool PrefsDatabase::Begin() {
    return Exec("BEGIN IMMEDIATE");
}

bool PrefsDatabase::Commit() {
    if (!InTransaction()) return true;
    if (Exec("COMMIT")) return true;
    // Keep the reason the commit failed, not the rollback's.
    std::string why = lastError_;
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    lastError_ = why;
    return false;
}

void PrefsDatabase::Rollback() {
    if (InTransaction()) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

bool PrefsDatabase::InTransaction() const {
    return sqlite3_get_autocommit(db_.get()) == 0;
}

}  // namespace engine
