#pragma once
// A file written under a temporary name beside its target and renamed into place by Commit, so
// the target is either the old file or the whole new one. Dropped without Commit, or after a
// failed write, the temporary file is deleted.

#include <memory>
#include <string>

namespace engine {

class TempFile {
public:
    // nullptr with error set when the temporary file cannot be made.
    static std::unique_ptr<TempFile> Create(const std::string& target, std::string& error);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool Write(const void* data, std::size_t size, std::string& error);
    // Flushes, closes and renames onto the target.
    bool Commit(std::string& error);
    void Discard();
    const std::string& tempPath() const { return tempPath_; }

private:
    TempFile(std::string target, std::string tempPath, int fd);
    std::string target_;
    std::string tempPath_;
    int fd_ = -1;
    bool open_ = true;
};

}  // namespace engine
