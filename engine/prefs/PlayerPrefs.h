#pragma once
// The key-value preference store (ints, floats and texts by key) on SQLite.
// Every set is durable when it returns; a Batch runs many sets in one transaction.
// A read of a key stored with another type gives the default. Failures (a full disk, a
// damaged file) are logged and never thrown; reads then give the default.

#include <optional>
#include <string>

namespace engine {

class PlayerPrefs {
public:
    // Opens the store file, creating it when missing, in place of the store in use (an open
    // batch is committed to the old one first). A file that is not a database, or that is
    // locked by another process, is logged in one line, kept as "<path>.broken-<unix time>"
    // beside it, and a fresh store is started. An existing store that cannot be opened for
    // writing (a full disk) is read into memory and served from there, leaving the file
    // untouched; the first set after which it can be written saves the whole store back.
    // When there is nothing to read and the place cannot be written the line says so and an
    // empty in-memory store serves. Until Open is called, and again after Close, an empty
    // in-memory store serves.
    static void Open(const std::string& path);
    static void Close();
    // The file in use; empty while an in-memory store serves.
    static const std::string& path();
    // The file read into memory because it could not be written; empty otherwise.
    static const std::string& waitingPath();
    // Copies the store file as it is now to "<path>.broken-<unix time>" beside it, before a
    // caller mends values in it. Returns the copy's name; empty (and logged) when the copy
    // failed, or when no file serves. A store waiting to be written is copied just before it
    // is next written, which is still as it was found.
    static std::string KeepCopy();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // The value when the key holds one of that type; nothing when missing or of another type.
    static std::optional<int> FindInt(const std::string& key);
    static std::optional<std::string> FindString(const std::string& key);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Sets are already durable; kept for callers that flush after a burst.
    static void Save();

    // All sets made while a Batch lives commit together in one transaction when it ends.
    // Batches nest: only the outermost one commits.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
};

}  // namespace engine
