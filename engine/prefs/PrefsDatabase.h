#pragma once
// One SQLite connection holding the preference table. Each value is stored with its type,
// so a read can tell an int from a float from a text. Knows nothing about logging or
// recovery; PlayerPrefs decides what to do with the errors it reports.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

class PrefsDatabase {
public:
    // Why a file could not be used: Unusable and Locked files are worth moving aside;
    // CannotOpen means the place itself is the problem (missing or read-only folder).
    enum class Problem { None, CannotOpen, Unusable, Locked };

    struct Opened {
        std::unique_ptr<PrefsDatabase> db;  // empty unless problem is None
        Problem problem = Problem::None;
        std::string error;
    };

    // Opens or creates the file, checks it is a sound database with our table, and turns
    // on WAL with full sync so a commit is on disk when it returns.
    static Opened OpenFile(const std::string& path);
    // Opens an existing store for reading only, for when it cannot be opened for writing (a
    // full disk, a write-protected file or folder). Where SQLite cannot set up the log's shared
    // index beside the file, the file is read as unchanging; that is refused when a log beside
    // it holds writes the file does not have yet. Writes through it fail.
    static Opened OpenReadOnly(const std::string& path);
    // A private in-memory database; empty only when SQLite cannot allocate one.
    static std::unique_ptr<PrefsDatabase> OpenMemory();

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Every call clears lastError() first, so after a call it is empty unless that call failed.
    // A read that fails gives nothing, like a missing key.
    std::optional<PrefValue> Get(const std::string& key);
    bool Has(const std::string& key);
    // Each returns false on failure, with the reason in lastError().
    bool Set(const std::string& key, const PrefValue& value);
    bool Delete(const std::string& key);
    bool DeleteAll();
    // Every value in key order; values written by something else are left out.
    std::vector<std::pair<std::string, PrefValue>> All();

    // A transaction around many sets. Commit is a no-op when none is open (SQLite may roll
    // one back by itself after a disk error).
    bool Begin();
    bool Commit();
    // Drops the open transaction's sets; a no-op when none is open.
    void Rollback();
    bool InTransaction() const;

    const std::string& lastError() const { return lastError_; }

private:
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    struct Finalize {
        void operator()(sqlite3_stmt* st) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

    explicit PrefsDatabase(sqlite3* db);
    // Checks an open file is a sound store of ours and readies it; writable marks an empty
    // file as ours and sets up the log and the table.
    static Opened Ready(std::unique_ptr<PrefsDatabase> db, bool writable);
    bool Prepare();
    bool Exec(const char* sql);
    bool Run(sqlite3_stmt* st);  // steps a statement that returns no rows, then resets it
    bool Fail();                 // records the connection's error text; returns false

    // Declared first so it is closed after the statements are finalized.
    std::unique_ptr<sqlite3, CloseDb> db_;
    Statement get_, has_, set_, delete_, deleteAll_, all_;
    std::string lastError_;
};

}  // namespace engine
