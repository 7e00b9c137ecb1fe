/*
 * Drives the static PlayerPrefs store against real files and checks both what it returns and what
 * lands on disk. The fixture gives each test its own folder and log capture, and closes the store
 * before and after, because the store outlives any single test. Most tests open, set, then close
 * and open again, so values have to come back from the file and not from memory. Cases that need a
 * killed process or a file size limit run in a forked child, which reports through its exit status
 * before the parent opens the same file. A separate SQLite connection shows what is committed from
 * outside the store.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/MoveAside.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

// Owns one folder under the system's temporary directory and deletes it with its contents. Copying
// is disabled because two owners would delete the same folder.
class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string; after the call it holds the real path.
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // Tests may take write permission off the folder, and its entries cannot be unlinked until
        // it is given back. The error_code overloads report failures without throwing, which a
        // destructor must not do.
        fs::permissions(path_, fs::perms::owner_all, ec);
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    const fs::path& path() const { return path_; }

    // Names in the folder starting with prefix.
    std::vector<std::string> Named(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& entry : fs::directory_iterator(path_)) {
            std::string name = entry.path().filename().string();
            // A search limited to position 0 matches only at the start, so this is a prefix test.
            // Directory order is unspecified, which is why callers sort when the order matters.
            if (name.rfind(prefix, 0) == 0) out.push_back(name);
        }
        return out;
    }

private:
    fs::path path_;
};

// A file that cannot be opened reads as an empty string, so the result alone does not tell a
// missing file from an empty one.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Old content is replaced, not appended to. The stream closes on return, so the bytes are there
// for whoever opens the file next.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A second connection to the store file, as another process would hold it.
class RawDb {
public:
    explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    // Hands back the SQLite result code, so a test can assert on it where a failure would make the
    // rest meaningless.
    int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    // The first column of the first row as text; "<none>" when there is no row.
    std::string Query(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        std::string out = "<error>";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
            int rc = sqlite3_step(st);
            // The text belongs to the statement and dies with sqlite3_finalize, so it is copied
            // into the string first.
            if (rc == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (rc == SQLITE_DONE) out = "<none>";
        }
        // When the prepare failed, st is still null; sqlite3_finalize accepts that and does
        // nothing, and "<error>" is returned.
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// Runs body in a child process and returns its wait status.
int InChild(const std::function<void()>& body) {
    // The child starts with a copy of the stdio buffers; emptying them first keeps pending output
    // from being printed by both processes.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        body();
        // Returning instead would let the child carry on with the test, and its fixture would
        // delete the folder the parent still needs. A gtest failure recorded in the child never
        // reaches the parent either, so bodies report trouble by calling _exit with a code of
        // their own; 0 means the body ran to its end.
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    // The store is static, so values or an open file could leak in from an earlier test. The
    // matching close in TearDown runs before the members are destroyed, so the file is released
    // before its folder is removed.
    void SetUp() override { PlayerPrefs::Close(); }
    void TearDown() override { PlayerPrefs::Close(); }

    // Closes and opens the file again, as the next launch would.
    void Reopen() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(file);
    }

    TempDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in declaration
    // order.
    std::string file = dir / "prefs.db";
    engine::LogCapture log;
};

TEST_F(PlayerPrefsTest, MemoryStoreServesBeforeOpenAndAfterClose) {
    EXPECT_EQ(PlayerPrefs::path(), "");
    PlayerPrefs::SetInt("rc_MaxLive", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("rc_MaxLive", 9), 3);

    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::path(), file);
    // What was set in memory before the open is not carried into the file.
    EXPECT_FALSE(PlayerPrefs::HasKey("rc_MaxLive"));
    PlayerPrefs::SetInt("onDisk", 1);

    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::path(), "");
    // Closing starts an empty in-memory store: neither the value from the file nor the one set
    // before the open shows up in it.
    EXPECT_FALSE(PlayerPrefs::HasKey("onDisk"));
    EXPECT_FALSE(PlayerPrefs::HasKey("rc_MaxLive"));
    PlayerPrefs::SetString("k", "v");
    EXPECT_EQ(PlayerPrefs::GetString("k"), "v");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PlayerPrefsTest, DefaultsForMissingKeysAndForKeysOfAnotherType) {
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "d"), "d");
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));

    PlayerPrefs::SetInt("n", 7);
    // No conversion between types: the int 7 read as a float gives the default 1.5, not 7.0. The
    // right getter still finds 7 afterwards, so a mismatched read changes nothing.
    EXPECT_EQ(PlayerPrefs::GetFloat("n", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("n", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("n", 9), 7);

    // A set of another type replaces the value and its type.
    PlayerPrefs::SetString("n", "7");
    // Reading after a reopen shows that the type is stored with the value: the text "7" is still
    // not an int, so GetInt gives its default 9.
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("n", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetString("n", "d"), "7");
    PlayerPrefs::SetFloat("n", 7.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("n", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetFloat("n", 1.5f), 7.0f);
    EXPECT_TRUE(PlayerPrefs::HasKey("n"));
}

// Pushes awkward keys and values through the store: quotes, SQL fragments, placeholder marks,
// invalid UTF-8, a text of over a million bytes and the extremes of int and float. A key or value
// pasted into a statement unescaped would break the statement or alter other rows.
TEST_F(PlayerPrefsTest, ValuesFromDownloadedDataRoundTripExactly) {
    const std::string longText(1 << 20, 'x');
    const std::vector<std::string> texts = {
        "",
        "it's",
        "say \"hi\"",
        "'; DROP TABLE prefs; --",
        "\"); DELETE FROM prefs WHERE (\"1\"=\"1",
        "a;b;c",
        "%s %n ?1 :key @v $x",
        "Tiếng Việt, Русский, 音楽, 한국어, 🎵",
        "line\nbreak\ttab",
        "\xff\xfe not UTF-8",
        longText + "end",
    };
    const std::vector<int> ints = {0, -1, 1, INT_MAX, INT_MIN};
    const std::vector<float> floats = {
        0.1f,         -23.0f, 3.4028235e38f, -3.4028235e38f, 1e30f,
        FLT_MIN,      1e-45f, -0.0f,         123456.789f,    std::numeric_limits<float>::infinity(),
        std::nanf("")};
    // Builds distinct keys around the same text: index 1 gives "i1it's" for the int stored beside
    // the text "it's", while the plain number cases use keys such as "int1" and "float1".
    auto key = [](const char* kind, size_t i, const std::string& tail) {
        return std::string(kind) + std::to_string(i) + tail;
    };
    auto check = [&] {
        for (size_t i = 0; i < texts.size(); ++i) {
            // Each text is both a key and a value.
            EXPECT_EQ(PlayerPrefs::GetString(texts[i], "default"), texts[i]) << "key #" << i;
            // The default 42 is neither one of the indexes 0 to 10 nor a value in the two number
            // lists, so a missing key cannot pass for a stored one.
            EXPECT_EQ(PlayerPrefs::GetInt(key("i", i, texts[i]), 42), static_cast<int>(i)) << "key #" << i;
        }
        for (size_t i = 0; i < ints.size(); ++i)
            EXPECT_EQ(PlayerPrefs::GetInt(key("int", i, ""), 42), ints[i]);
        for (size_t i = 0; i < floats.size(); ++i) {
            float got = PlayerPrefs::GetFloat(key("float", i, ""), 42.0f);
            // Compares bits, not values. NaN never equals itself, so an ordinary comparison would
            // fail on a correct result, and -0.0 equals 0.0, so it would miss a lost sign.
            EXPECT_EQ(std::memcmp(&got, &floats[i], sizeof got), 0) << floats[i] << " came back as " << got;
        }
    };

    PlayerPrefs::Open(file);
    for (size_t i = 0; i < texts.size(); ++i) {
        PlayerPrefs::SetString(texts[i], texts[i]);
        PlayerPrefs::SetInt(key("i", i, texts[i]), static_cast<int>(i));
    }
    for (size_t i = 0; i < ints.size(); ++i) PlayerPrefs::SetInt(key("int", i, ""), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) PlayerPrefs::SetFloat(key("float", i, ""), floats[i]);
    // Runs once against the open store and once after a reopen, which separates a value lost on
    // setting from one lost on disk.
    check();
    Reopen();
    check();
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllLast) {
    PlayerPrefs::Open(file);
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "2");
    PlayerPrefs::SetFloat("c", 3.0f);
    PlayerPrefs::DeleteKey("a");
    // Deleting a key that does not exist must leave the other keys alone.
    PlayerPrefs::DeleteKey("never set");
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetString("b"), "2");

    PlayerPrefs::DeleteAll();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    // The store stays usable after being emptied, and a key deleted earlier can be set again.
    PlayerPrefs::SetInt("a", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 5);
}

TEST_F(PlayerPrefsTest, OnlyTheOutermostBatchCommits) {
    PlayerPrefs::Open(file);
    PlayerPrefs::SetInt("before", 1);
    // Another connection sees committed rows only, so its row count tells when a commit happened:
    // 1 for "before", still 1 when the inner batch ends, and 4 once the outer one ends and "a",
    // "b" and "c" arrive together.
    RawDb other(file);
    const std::string count = "SELECT count(*) FROM prefs";
    {
        PlayerPrefs::Batch outer;
        PlayerPrefs::SetInt("a", 1);
        {
            PlayerPrefs::Batch inner;
            PlayerPrefs::SetInt("b", 2);
        }
        EXPECT_EQ(other.Query(count), "1") << "the inner batch committed";
        PlayerPrefs::SetInt("c", 3);
        // The store sees its own uncommitted sets.
        EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    }
    EXPECT_EQ(other.Query(count), "4");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PlayerPrefsTest, ABatchStillOpenWhenTheStoreClosesIsKept) {
    PlayerPrefs::Open(file);
    {
        PlayerPrefs::Batch batch;
        PlayerPrefs::SetInt("a", 1);
        // Closing in mid-batch commits what was set so far. The next set goes to memory, and the
        // batch object then ends with its file already closed, which must neither log anything nor
        // bring "inMemory" into the file.
        PlayerPrefs::Close();
        PlayerPrefs::SetInt("inMemory", 2);
    }
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("inMemory"));
    EXPECT_TRUE(log.lines().empty());
}

// A set must be on disk when it returns: the child is killed right after it.
struct KillCase {
    const char* name;
    std::function<void()> before;  // runs after "first" is set and before SIGKILL
    int a, b;                      // what "a" and "b" read afterwards (0 = missing)
};

// gtest finds this overload by argument type and prints the case name in messages; without it, it
// would dump the raw bytes of the struct.
void PrintTo(const KillCase& c, std::ostream* os) {
    *os << c.name;
}

class KilledRightAfter : public PlayerPrefsTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KilledRightAfter, SetsThatReturnedSurvive) {
    const KillCase& c = GetParam();
    int status = InChild([&] {
        PlayerPrefs::Open(file);
        PlayerPrefs::SetInt("first", 1);
        c.before();
        // SIGKILL cannot be caught, so no destructor or exit handler gets to finish a write. What
        // the parent finds was put there by the calls that had already returned.
        raise(SIGKILL);
    });
    // A body that ran to its end would exit with 0 instead, and the values read below would then
    // say nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("first"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), c.a);
    EXPECT_EQ(PlayerPrefs::GetInt("b"), c.b);
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Durability, KilledRightAfter,
                         ::testing::Values(KillCase{"SingleSets",
                                                    [] {
                                                        PlayerPrefs::SetInt("a", 2);
                                                        PlayerPrefs::SetInt("b", 3);
                                                    },
                                                    2, 3},
                                           KillCase{"EndedBatch",
                                                    [] {
                                                        PlayerPrefs::Batch batch;
                                                        PlayerPrefs::SetInt("a", 2);
                                                        PlayerPrefs::SetInt("b", 3);
                                                    },
                                                    2, 3},
                                           KillCase{"InsideABatch",
                                                    [] {
                                                        // Static, so the batch outlives this lambda and is
                                                        // still open when the signal comes; a local one
                                                        // would end on return and commit. It is constructed
                                                        // only in the child, so the parent's store has no
                                                        // batch open.
                                                        static std::optional<PlayerPrefs::Batch> batch;
                                                        batch.emplace();
                                                        PlayerPrefs::SetInt("a", 2);
                                                        PlayerPrefs::SetInt("b", 3);
                                                    },
                                                    0, 0},
                                           KillCase{"AfterAnInnerBatchOnly",
                                                    [] {
                                                        static std::optional<PlayerPrefs::Batch> outer;
                                                        outer.emplace();
                                                        PlayerPrefs::SetInt("a", 2);
                                                        // The inner batch ends when the lambda returns,
                                                        // while the static outer one stays open. Both sets
                                                        // are expected to be missing: ending an inner batch
                                                        // makes nothing durable.
                                                        PlayerPrefs::Batch inner;
                                                        PlayerPrefs::SetInt("b", 3);
                                                    },
                                                    0, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

// Files that are not a usable store: each is kept byte for byte beside a fresh store.
struct BrokenCase {
    const char* name;
    std::function<void(const std::string& path)> make;
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenFile : public PlayerPrefsTest, public ::testing::WithParamInterface<BrokenCase> {};

// Writes 2000 rows with values of 100 bytes, over 200,000 bytes in all, so the middle of the file
// lies well past the header. One batch makes that a single commit, and the close releases the file
// before a case damages it.
void MakeBigStore(const std::string& path) {
    PlayerPrefs::Open(path);
    {
        PlayerPrefs::Batch batch;
        for (int i = 0; i < 2000; ++i)
            PlayerPrefs::SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    PlayerPrefs::Close();
}

void Truncate(const std::string& path, std::uintmax_t size) {
    fs::resize_file(path, size);
}

TEST_P(BrokenFile, IsKeptAsideAndAFreshStoreStarts) {
    GetParam().make(file);
    // Must be read before the open, which moves the file away and puts a new one at the same path.
    const std::string bytes = ReadBytes(file);
    // Drops anything logged while the file was being made, so the count below covers the open
    // alone.
    log.Clear();

    PlayerPrefs::Open(file);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("Preferences file " + file + " is not a usable database"),
              std::string::npos)
        << log.lines()[0];
    std::vector<std::string> kept = dir.Named("prefs.db.broken-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(log.lines()[0].find("kept it as " + (dir / kept[0]) + " and started a fresh one"),
              std::string::npos)
        << log.lines()[0];
    EXPECT_EQ(ReadBytes(dir / kept[0]), bytes);

    EXPECT_EQ(PlayerPrefs::path(), file);
    // The large store holds "key1", so finding it here would mean that damaged content had been
    // taken over.
    EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
    PlayerPrefs::SetInt("fresh", 1);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    // Still the one line from the first open: the fresh store reopens without complaint and is not
    // moved aside in turn.
    EXPECT_EQ(log.lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Recovery, BrokenFile,
    ::testing::Values(BrokenCase{"Garbage",
                                 [](const std::string& p) { WriteBytes(p, "not a database\n\x01\x02"); }},
                      BrokenCase{"GarbageAsLongAsAPage",
                                 [](const std::string& p) { WriteBytes(p, std::string(8192, '\xab')); }},
                      BrokenCase{"TruncatedToHalf",
                                 [](const std::string& p) {
                                     MakeBigStore(p);
                                     // The header survives, but it describes more pages than the
                                     // file still has.
                                     Truncate(p, fs::file_size(p) / 2);
                                 }},
                      BrokenCase{"DamagedPageInTheMiddle",
                                 [](const std::string& p) {
                                     MakeBigStore(p);
                                     // Opening for both reading and writing keeps the existing
                                     // content, so 4096 bytes are overwritten in place. The length
                                     // and the header stay as they were, and the damage shows only
                                     // further in.
                                     std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
                                     f.seekp(static_cast<std::streamoff>(fs::file_size(p) / 2));
                                     f << std::string(4096, '\xab');
                                 }},
                      BrokenCase{"TruncatedInsideTheHeader",
                                 [](const std::string& p) {
                                     MakeBigStore(p);
                                     // An SQLite header is 100 bytes long, so this leaves half of
                                     // one.
                                     Truncate(p, 50);
                                 }},
                      BrokenCase{"AnotherProgramsDatabase",
                                 [](const std::string& p) {
                                     // A valid SQLite file that even has a table named prefs, but
                                     // without the key and value columns. Being a readable
                                     // database is therefore not enough to be accepted as a store.
                                     RawDb other(p);
                                     other.Exec("CREATE TABLE prefs (name TEXT, data BLOB)");
                                 }}),
    [](const auto& param) { return std::string(param.param.name); });

// The two breaks follow each other at once, so the kept names must differ even when made at nearly
// the same moment; otherwise the second file would replace the first.
TEST_F(PlayerPrefsTest, FilesBrokenTwiceAreBothKept) {
    WriteBytes(file, "first garbage");
    PlayerPrefs::Open(file);
    PlayerPrefs::Close();
    WriteBytes(file, "second garbage");
    PlayerPrefs::Open(file);

    std::vector<std::string> contents;
    for (auto& name : dir.Named("prefs.db.broken-")) contents.push_back(ReadBytes(dir / name));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
    EXPECT_EQ(log.Count("is not a usable database"), 2);
}

TEST_F(PlayerPrefsTest, MoveAsideTakesTheFirstFreeNameAndTheCompanions) {
    WriteBytes(file, "db");
    WriteBytes(file + "-wal", "wal");
    WriteBytes(dir / "prefs.db.broken-1000", "older");
    // Only a companion of "-2" exists, yet that name counts as taken. SQLite pairs a database with
    // its "-wal" file by name, so a database moved to "-2" would sit beside a foreign log. With
    // "broken-1000" taken too, the first free name is "broken-1000-3".
    WriteBytes(dir / "prefs.db.broken-1000-2-wal", "older wal");

    std::string error;
    std::string kept = engine::MoveAside(file, 1000, error);
    EXPECT_EQ(kept, dir / "prefs.db.broken-1000-3");
    EXPECT_EQ(ReadBytes(kept), "db");
    EXPECT_EQ(ReadBytes(kept + "-wal"), "wal");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(file + "-wal"));
    EXPECT_EQ(ReadBytes(dir / "prefs.db.broken-1000"), "older");

    // A failed move returns an empty name and fills in the error text.
    EXPECT_EQ(engine::MoveAside(dir / "missing.db", 1000, error), "");
    EXPECT_FALSE(error.empty());
}

TEST_F(PlayerPrefsTest, FileLockedByAnotherConnectionIsKeptAside) {
    PlayerPrefs::Open(file);
    PlayerPrefs::SetInt("old", 7);
    PlayerPrefs::Close();

    {
        RawDb holder(file);
        // The holder keeps the file locked for its whole transaction. Its own query then confirms
        // that it really has the old store with its one row open.
        ASSERT_EQ(holder.Exec("PRAGMA locking_mode=EXCLUSIVE"), SQLITE_OK);
        ASSERT_EQ(holder.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        ASSERT_EQ(holder.Query("SELECT count(*) FROM prefs"), "1");

        PlayerPrefs::Open(file);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("Preferences file " + file + " is locked by another process"),
                  std::string::npos)
            << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("started a fresh one"), std::string::npos) << log.lines()[0];
        EXPECT_EQ(PlayerPrefs::path(), file);
        EXPECT_FALSE(PlayerPrefs::HasKey("old"));
        PlayerPrefs::SetInt("new", 1);
        EXPECT_EQ(PlayerPrefs::GetInt("new"), 1);
        PlayerPrefs::Close();
        // Ends the transaction, and the holder closes with the block. Only then can the connection
        // below read the file that was moved aside, which must still contain the 7.
        holder.Exec("ROLLBACK");
    }

    std::vector<std::string> kept = dir.Named("prefs.db.broken-");
    ASSERT_FALSE(kept.empty());
    std::sort(kept.begin(), kept.end());  // the database sorts before its companions
    RawDb old(dir / kept[0]);
    EXPECT_EQ(old.Query("SELECT value FROM prefs WHERE key = 'old'"), "7");
    // The original path now holds the store started while the lock was held, so "new" is found
    // there.
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("new"), 1);
}

// Places where no store can be written: one line, then the in-memory store serves.
TEST_F(PlayerPrefsTest, UnwritablePlaceFallsBackToMemory) {
    WriteBytes(dir / "plain-file", "x");
    fs::create_directory(dir / "read-only");
    fs::permissions(dir / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
    // The superuser writes through permissions; that row then proves nothing.
    bool permissionsHold = access((dir / "read-only").c_str(), W_OK) != 0;

    struct Case {
        std::string path;
        bool skip;
    };
    // In turn, the parent is a regular file, does not exist, is write-protected, or is a kernel
    // file system that takes no new files. The last column leaves out the permission case when
    // permissions do not bind this user.
    const std::vector<Case> cases = {
        {dir / "plain-file/prefs.db", false},
        {dir / "missing/prefs.db", false},
        {dir / "read-only/prefs.db", !permissionsHold},
        {"/proc/prefs.db", false},
    };
    for (const Case& c : cases) {
        if (c.skip) continue;
        SCOPED_TRACE(c.path);
        log.Clear();
        PlayerPrefs::Open(c.path);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("Cannot open preferences file " + c.path), std::string::npos)
            << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("preferences are kept in memory only"), std::string::npos);
        EXPECT_EQ(PlayerPrefs::path(), "");
        PlayerPrefs::SetInt("k", 5);
        EXPECT_EQ(PlayerPrefs::GetInt("k"), 5);
        // Neither the file nor a missing parent folder may be created. A path that runs through a
        // regular file counts as not existing here and does not throw.
        EXPECT_FALSE(fs::exists(c.path));
        // Drops the in-memory "k", so each case starts with an empty store.
        PlayerPrefs::Close();
    }
    EXPECT_EQ(ReadBytes(dir / "plain-file"), "x");
}

// Names in the folder other than the store itself and its companions.
std::vector<std::string> OtherFiles(const TempDir& dir) {
    std::vector<std::string> out;
    for (auto& entry : fs::directory_iterator(dir.path())) {
        std::string name = entry.path().filename().string();
        // Kept copies start with the store's name too, so they need the second test:
        // "prefs.db-wal" is left out, "prefs.db.broken-1000" is listed.
        if (name.rfind("prefs.db", 0) != 0 || name.find(".broken-") != std::string::npos) out.push_back(name);
    }
    return out;
}

// A full disk: no file can grow, so the existing store cannot be opened for writing. It is read
// into memory and the file is left as it was; the first set after space comes back saves
// everything, after the copy asked for meanwhile.
TEST_F(PlayerPrefsTest, AStoreOnAFullDiskIsReadIntoMemoryAndSavedBackLater) {
    PlayerPrefs::Open(file);
    PlayerPrefs::SetInt("gold", 321);
    PlayerPrefs::SetString("balls", "1|3");
    PlayerPrefs::Close();
    const std::string bytes = ReadBytes(file);

    int status = InChild([&] {
        engine::LogCapture childLog;
        // A write past the size limit raises this signal, which would kill the child by default.
        // Ignored, it lets the write fail with an error code that the store can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        rlimit full = limit;
        // Only the soft limit drops to 0. The hard limit stays, so the process can raise the soft
        // one again further down without special rights.
        full.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &full);

        PlayerPrefs::Open(file);
        // While memory stands in for the file, path() is empty and waitingPath() names the file to
        // return to. Each check has its own exit code, so the status seen by the parent tells
        // which one failed.
        if (PlayerPrefs::waitingPath() != file || !PlayerPrefs::path().empty()) _exit(10);
        if (childLog.Count("Preferences file " + file + " cannot be written") != 1) _exit(11);
        if (PlayerPrefs::GetInt("gold") != 321 || PlayerPrefs::GetString("balls") != "1|3") _exit(12);
        PlayerPrefs::SetInt("gold", 400);
        PlayerPrefs::KeepCopy();
        {
            PlayerPrefs::Batch batch;
            PlayerPrefs::SetInt("lives", 5);
        }
        if (PlayerPrefs::GetInt("gold") != 400 || PlayerPrefs::GetInt("lives") != 5) _exit(13);
        if (ReadBytes(file) != bytes) _exit(14);
        if (childLog.lines().size() != 2) _exit(15);  // the open and the copy put off
        if (!dir.Named("prefs.db.broken-").empty()) _exit(16);

        setrlimit(RLIMIT_FSIZE, &limit);
        // This one set brings the file back: along with "diamonds" it saves the gold of 400 and
        // the 5 lives set while nothing could be written.
        PlayerPrefs::SetInt("diamonds", 9);
        if (PlayerPrefs::path() != file || !PlayerPrefs::waitingPath().empty()) _exit(17);
        if (childLog.Count("Preferences file " + file + " can be written again") != 1) _exit(18);
        if (childLog.Count("Preferences file " + file + " copied aside as") != 1) _exit(19);
        PlayerPrefs::Close();
    });
    // Checked on its own because a child ended by a signal has no meaningful exit code.
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    ASSERT_EQ(WEXITSTATUS(status), 0);

    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 400);
    EXPECT_EQ(PlayerPrefs::GetInt("lives"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("diamonds"), 9);
    EXPECT_EQ(PlayerPrefs::GetString("balls"), "1|3");
    std::vector<std::string> kept = dir.Named("prefs.db.broken-");
    std::sort(kept.begin(), kept.end());  // the database sorts before its companions
    ASSERT_FALSE(kept.empty());
    // The copy asked for during the shortage was taken before the save, so it matches the old file
    // byte for byte and still has 321 gold, while the store itself has 400.
    EXPECT_EQ(ReadBytes(dir / kept[0]), bytes);
    RawDb copy(dir / kept[0]);
    EXPECT_EQ(copy.Query("SELECT value FROM prefs WHERE key = 'gold'"), "321");
    EXPECT_TRUE(log.lines().empty());
}

// Space that never comes back: the sets of the session are lost, and the last line says so.
TEST_F(PlayerPrefsTest, SetsThatNeverReachTheFullDiskAreReportedLost) {
    PlayerPrefs::Open(file);
    PlayerPrefs::SetInt("gold", 321);
    PlayerPrefs::Close();
    const std::string bytes = ReadBytes(file);
    int status = InChild([&] {
        engine::LogCapture childLog;
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit full{};
        getrlimit(RLIMIT_FSIZE, &full);
        // Never raised again: the limit belongs to the child and ends with it, so the parent is
        // not affected.
        full.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &full);
        PlayerPrefs::Open(file);
        PlayerPrefs::Close();  // nothing set: nothing to report
        // The one line comes from the open; the close adds none because no set was waiting.
        if (childLog.lines().size() != 1) _exit(10);
        PlayerPrefs::Open(file);
        PlayerPrefs::SetInt("gold", 400);
        PlayerPrefs::Close();
        if (childLog.Count("Preferences file " + file +
                           " could not be written again; the sets made since it was read are lost") != 1)
            _exit(11);
    });
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadBytes(file), bytes);
}

// A store made read-only by its permissions is read the same way and nothing is written
// beside it.
TEST_F(PlayerPrefsTest, AWriteProtectedStoreIsReadWithoutTouchingIt) {
    PlayerPrefs::Open(file);
    PlayerPrefs::SetInt("gold", 321);
    PlayerPrefs::Close();
    const std::string bytes = ReadBytes(file);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The folder is protected as well as the file, since a writable folder would still allow new
    // files beside the store.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    if (access(file.c_str(), W_OK) == 0 || access(dir.path().c_str(), W_OK) == 0) {
        fs::permissions(dir.path(), fs::perms::owner_all);
        GTEST_SKIP() << "the superuser writes through permissions";
    }

    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::waitingPath(), file);
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 321);
    PlayerPrefs::SetInt("gold", 400);
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 400);
    PlayerPrefs::Close();
    EXPECT_EQ(ReadBytes(file), bytes);
    // No copy was put aside: a store that can be read but not written is not treated as broken.
    EXPECT_EQ(OtherFiles(dir), std::vector<std::string>{});
    EXPECT_EQ(log.Count("cannot be written"), 1);
    // Logged by the close, because the 400 set above never reached the file.
    EXPECT_EQ(log.Count("the sets made since it was read are lost"), 1);
    fs::permissions(dir.path(), fs::perms::owner_all);
}

// A copy kept in the middle of a batch shows the store as last committed, which is how a load
// running in one batch found it.
TEST_F(PlayerPrefsTest, ACopyKeepsTheStoreAsLastCommitted) {
    PlayerPrefs::Open(file);
    PlayerPrefs::SetInt("gold", 321);
    {
        PlayerPrefs::Batch batch;
        PlayerPrefs::SetInt("gold", 999);  // not committed yet: the copy must not see it
        std::string copy = PlayerPrefs::KeepCopy();
        ASSERT_FALSE(copy.empty());
        EXPECT_EQ(log.Count("copied aside as " + copy), 1);
        RawDb kept(copy);
        EXPECT_EQ(kept.Query("SELECT value FROM prefs WHERE key = 'gold'"), "321");
    }
    // Taking the copy did not end or undo the batch: its set is committed when the block closes.
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 999);
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::KeepCopy(), "");  // the in-memory store has no file to copy
}

// A disk that fills up later: the set is logged, nothing throws, later sets work again.
TEST_F(PlayerPrefsTest, FailingSetIsLoggedAndTheStoreCarriesOn) {
    int status = InChild([&] {
        engine::LogCapture childLog;
        PlayerPrefs::Open(file);
        PlayerPrefs::SetString("small", "ok");

        // Past this size every write fails, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        rlimit tight = limit;
        // 262,144 bytes leave room for a store with a few short values, but not for a text of
        // 1,048,576 bytes. Small sets can succeed while the large ones must fail.
        tight.rlim_cur = 256 * 1024;
        setrlimit(RLIMIT_FSIZE, &tight);
        PlayerPrefs::SetString("big", std::string(1 << 20, 'b'));
        {
            PlayerPrefs::Batch batch;
            PlayerPrefs::SetInt("inBatch", 1);
            PlayerPrefs::SetString("bigInBatch", std::string(1 << 20, 'b'));
        }
        if (childLog.Count("Cannot save preference \"big\" in " + file) != 1) _exit(10);
        // The write may fail at the set itself or only when the batch commits, so either message
        // is accepted. Whether "inBatch" survives is not checked.
        if (!childLog.Contains("\"bigInBatch\"") && !childLog.Contains("Cannot save a batch")) _exit(11);
        if (PlayerPrefs::GetString("small") != "ok") _exit(12);
        if (PlayerPrefs::HasKey("big")) _exit(13);

        setrlimit(RLIMIT_FSIZE, &limit);
        PlayerPrefs::SetInt("after", 1);
        // One line for "big" and up to two for the batch make three. More would mean that the set
        // made after the limit was lifted had failed too, or that a failure was reported
        // repeatedly.
        if (childLog.lines().size() > 3) _exit(14);
        PlayerPrefs::Close();
    });
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    ASSERT_EQ(WEXITSTATUS(status), 0);

    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetString("small"), "ok");
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("big"));
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
