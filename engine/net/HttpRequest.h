#pragma once
// One GET transfer. Made by Http::Get / Http::Download, advanced by the per-frame poll of the
// HTTP client, read from game code on the main thread:
//
//   auto req = engine::net::Http::Get(url);
//   co_await req->Wait();
//   if (req->isError()) engine::Log(req->error()); else Use(req->bytes());

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine::net {

enum class HttpError {
    None,
    BadAddress,  // not http, https, file or a packaged-asset address
    Network,     // refused, unreachable, reset, cut short, bad reply
    Status,      // the server answered with a status outside 200-299
    Timeout,     // the whole transfer took longer than its timeout
    Stalled,     // no byte arrived for the stall time
    Cancelled,
    Write,     // the target file could not be written
    TooLarge,  // more bytes than the request allows
};

const char* ToString(HttpError e);
inline void PrintTo(HttpError e, std::ostream* os) {
    *os << ToString(e);
}

struct HttpOptions {
    double timeoutSeconds = 120;  // the whole transfer
    double stallSeconds = 15;     // no byte at all for this long (connecting included)
    // When above 0, a transfer slower than this over stallSeconds also counts as stalled.
    long lowSpeedBytesPerSecond = 0;
    // A longer reply ends as TooLarge (at once when its announced length is longer). Callers
    // whose replies are larger (song files) say so.
    std::uint64_t maxBytes = 8ull << 20;
};

// The clock network waits are timed on: the real one, whatever the game's clock does. A
// stepped clock runs far ahead of any server (headless it takes a frame in microseconds), so
// a healthy transfer would look stalled on it. Tests that step time themselves put their own
// clock here.
class NetClock {
public:
    // Seconds on the clock in use.
    static double Now();
    // nullptr gives the steady clock back. The clock must outlive its use.
    static void Use(Clock* clock);
};

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    HttpRequest(std::string url, std::string toFile, HttpOptions options);
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& url() const { return url_; }
    // The file the body goes to; empty when it is kept in memory.
    const std::string& filePath() const { return toFile_; }
    const HttpOptions& options() const { return options_; }

    bool done() const { return done_; }
    bool isError() const { return error_ != HttpError::None; }
    HttpError errorKind() const { return error_; }
    // Empty without an error; "HTTP error 404" for a status, else the transport's message.
    const std::string& error() const { return errorText_; }
    // The last HTTP status seen (0 for file addresses and before any reply).
    long responseCode() const { return status_; }

    // 0..1. Moves with every byte that arrives; without a known length it creeps toward 1
    // and only reaches it when the transfer is done.
    float progress() const;
    std::uint64_t bytesReceived() const { return received_; }
    // The announced length, or -1 when the server gave none.
    std::int64_t expectedBytes() const { return expected_; }
    // The body of a memory request (empty for a file download and after errors).
    const std::vector<std::uint8_t>& bytes() const { return body_; }
    std::string text() const { return std::string(body_.begin(), body_.end()); }

    // Stops the transfer: done, with HttpError::Cancelled; a partial file is deleted.
    // Nothing happens once done.
    void Cancel();

    // co_await req->Wait() resumes the routine in the frame after the request is done.
    WaitUntil Wait() const;

    // Called once on the main thread, from the poll of the frame after the request ended.
    std::function<void(HttpRequest&)> onDone;

private:
    friend class HttpClient;
    void Fail(HttpError kind, std::string text);

    std::string url_;
    std::string toFile_;
    HttpOptions options_;
    bool done_ = false;
    HttpError error_ = HttpError::None;
    std::string errorText_;
    long status_ = 0;
    std::uint64_t received_ = 0;
    std::int64_t expected_ = -1;
    std::vector<std::uint8_t> body_;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

// Where game code starts transfers. Each uses the current world's client.
class Http {
public:
    // A GET whose body is kept in memory.
    static HttpRequestPtr Get(const std::string& url, HttpOptions options = {});
    // A GET whose body goes to path: written to a temporary name beside it and renamed into
    // place only when the whole transfer succeeded; any failure deletes the temporary file
    // and leaves what was at path untouched.
    static HttpRequestPtr Download(const std::string& url, const std::string& path, HttpOptions options = {});
    // Requests still running in the current world.
    static std::size_t activeCount();
    // Blocks up to ms for network activity; for tools and tests that step frames in a loop.
    static void WaitForActivity(int ms);
};

// Packaged-asset addresses, "jar:file://<anything>!/assets/<path>", name files of the built-in
// assets folder: this gives "file://<assets folder>/<path>". Other addresses come back as
// they are. A path that climbs out of the folder ("..") gives an empty text.
std::string MapPackagedAddress(const std::string& url);
// The local file a "file://" or packaged-asset address names (spaces and '#' may stand as they
// are or be percent-encoded); a plain path comes back as it is; "" for other addresses.
std::string LocalFilePath(const std::string& address);
// The packaged-asset base for the running app: "jar:file://<assets folder>!/assets/".
std::string PackagedAssetsBase();

}  // namespace engine::net
