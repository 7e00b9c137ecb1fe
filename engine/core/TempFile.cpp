/*
 * Creates a uniquely named file next to the target, takes the data through Write and moves it into
 * place in Commit. open_ tells whether the temporary file is still this object's to clean up:
 * Commit and Discard both clear it, so a later Discard, such as the destructor's, does nothing.
 */
#include "engine/core/TempFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

namespace {
std::string Reason(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}
}  // namespace

std::unique_ptr<TempFile> TempFile::Create(const std::string& target, std::string& error) {
    if (target.empty() || target.back() == '/') {
        error = "Cannot write to an empty file name";
        return nullptr;
    }
    // Staying in the target's directory keeps the later rename within one file system, where it
    // replaces the target atomically.
    std::string pattern = target + ".part-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) {
        error = Reason("Cannot create", pattern);
        return nullptr;
    }
    // mkstemp makes the file accessible to its owner only; this lets others read the result.
    fchmod(fd, 0644);
    return std::unique_ptr<TempFile>(new TempFile(target, name.data(), fd));
}

TempFile::TempFile(std::string target, std::string tempPath, int fd)
    : target_(std::move(target)), tempPath_(std::move(tempPath)), fd_(fd) {}

TempFile::~TempFile() {
    Discard();
}

bool TempFile::Write(const void* data, std::size_t size, std::string& error) {
    const char* p = static_cast<const char*>(data);
    // write may take fewer bytes than asked, so the loop goes on with the rest.
    while (size > 0) {
        ssize_t n = ::write(fd_, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A zero return sets no errno, so one is supplied for Reason to describe.
            if (n == 0) errno = ENOSPC;
            // The message is built before Discard, whose system calls may change errno.
            error = Reason("Cannot write", target_);
            Discard();
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool TempFile::Commit(std::string& error) {
    if (!open_) {
        error = "Cannot write " + target_ + ": the file was already discarded";
        return false;
    }
    // EINVAL means the descriptor does not support syncing, which is accepted.
    bool ok = ::fsync(fd_) == 0 || errno == EINVAL;
    if (!ok) error = Reason("Cannot write", target_);
    if (::close(fd_) != 0 && ok) {
        ok = false;
        error = Reason("Cannot write", target_);
    }
    fd_ = -1;
    if (ok && std::rename(tempPath_.c_str(), target_.c_str()) != 0) {
        ok = false;
        error = Reason("Cannot rename into", target_);
    }
    if (!ok) ::unlink(tempPath_.c_str());
    open_ = false;
    return ok;
}

void TempFile::Discard() {
    if (!open_) return;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ::unlink(tempPath_.c_str());
    open_ = false;
}

}  // namespace engine
