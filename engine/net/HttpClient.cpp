/*
 * Turns addresses into http, https or encoded file URLs, hands them to one libcurl multi handle
 * and settles each request with a body, a file or an error. Start puts a Transfer into active_,
 * Transfer::Write fills it while Poll drives curl, and Finish, Cancel or the stall check takes it
 * out through Remove and marks the request done. Complete queues the request in finished_, which
 * Poll empties by running onDone, so no callback runs inside Start or Cancel. Everything shares
 * this state without locks, so it belongs to one thread, and transfers move only while Poll is
 * called.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/TempFile.h"
#include "engine/net/PerWorld.h"

namespace engine::net {

namespace {

// Only s is lowercased, so prefix must be given in lower case or it can never match a letter.
bool StartsWithNoCase(const std::string& s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%20" becomes 2 * 16 + 0 = 32, a space. A '%' without two hex digits after it stays as it is, so
// "100%" comes back unchanged.
std::string PercentDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            int hi = HexValue(s[i + 1]), lo = HexValue(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

std::string PercentEncodePath(const std::string& path) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a UTF-8 byte above 127 would be negative as a signed char and
    // index outside kHex. "é" is the bytes C3 A9 and becomes "%C3%A9"; a '%' in a file name
    // becomes "%25".
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

bool IsHttpStatusOk(long status) {
    return status >= 200 && status <= 299;
}

}  // namespace

// ---------------------------------------------------------------- packaged addresses

std::string MapPackagedAddress(const std::string& url) {
    if (!StartsWithNoCase(url, "jar:file://")) return url;
    static constexpr std::string_view kMarker = "!/assets/";
    size_t at = url.find(kMarker);
    if (at == std::string::npos) return "";
    std::string rest = url.substr(at + kMarker.size());
    for (const auto& part : std::filesystem::path(rest))
        if (part == "..") return "";
    if (rest.empty() || rest.front() == '/') return "";
    return "file://" + PathCombine(Application::assetsPath(), rest);
}

std::string LocalFilePath(const std::string& address) {
    std::string mapped = MapPackagedAddress(address);
    // Without "://" this is a plain path, or the empty text of a refused packaged address; both go
    // back as they are. Other schemes, http included, name no local file.
    if (!StartsWithNoCase(mapped, "file://")) return mapped.find("://") == std::string::npos ? mapped : "";
    std::string path = mapped.substr(std::strlen("file://"));
    if (StartsWithNoCase(path, "localhost/")) path = path.substr(std::strlen("localhost"));
    if (path.empty() || path.front() != '/') return "";
    std::error_code ec;
    // The literal name wins, so an existing file whose name really contains "%20" is found;
    // decoding is tried only when no such file exists.
    if (!std::filesystem::exists(path, ec)) path = PercentDecode(path);
    // "%00" decodes to a zero byte, which would cut the name short wherever it is used as a C
    // string.
    if (path.find('\0') != std::string::npos) return "";
    return path;
}

namespace {
// Game code hands over "file://" + a plain path; curl wants it encoded.
std::string FileAddressForCurl(const std::string& url) {
    // Going through the plain path first avoids encoding twice: unless a file literally has that
    // name, "/a%20b" becomes "/a b" and then "/a%20b" again, not "/a%2520b".
    std::string path = LocalFilePath(url);
    return path.empty() ? "" : "file://" + PercentEncodePath(path);
}
}  // namespace

std::string PackagedAssetsBase() {
    return "jar:file://" + Application::assetsPath() + "!/assets/";
}

// ---------------------------------------------------------------- clock

namespace {
// Not owned, and shared by the clients of all worlds; null means the steady clock in Now.
Clock* netClock = nullptr;
}  // namespace

double NetClock::Now() {
    static SteadyClock steady;
    return netClock ? netClock->Now() : steady.Now();
}

void NetClock::Use(Clock* clock) {
    netClock = clock;
}

// ---------------------------------------------------------------- HttpRequest

const char* ToString(HttpError e) {
    switch (e) {
        case HttpError::None:
            return "None";
        case HttpError::BadAddress:
            return "BadAddress";
        case HttpError::Network:
            return "Network";
        case HttpError::Status:
            return "Status";
        case HttpError::Timeout:
            return "Timeout";
        case HttpError::Stalled:
            return "Stalled";
        case HttpError::Cancelled:
            return "Cancelled";
        case HttpError::Write:
            return "Write";
        case HttpError::TooLarge:
            return "TooLarge";
    }
    // Reached only by a value that matches no enumerator. Without a default case the compiler can
    // warn when a new one is left out above.
    return "?";
}

HttpRequest::HttpRequest(std::string url, std::string toFile, HttpOptions options)
    : url_(std::move(url)), toFile_(std::move(toFile)), options_(options) {}

float HttpRequest::progress() const {
    // Failed and cancelled requests also report 1, so a full bar does not mean success.
    if (done_) return 1.0f;
    double p;
    if (expected_ > 0) {
        p = std::min(static_cast<double>(received_) / static_cast<double>(expected_), 1.0);
    } else {
        // No length: every byte still moves the value, which approaches 1 but never gets there.
        constexpr double kHalfWay = 256.0 * 1024;
        // 256 KiB received gives 0.5, 768 KiB gives 0.75.
        p = static_cast<double>(received_) / (static_cast<double>(received_) + kHalfWay);
    }
    // Scaling keeps a transfer with all its bytes at 0.999 until Finish has settled it, which for
    // a download includes committing the file.
    return static_cast<float>(p * 0.999);
}

void HttpRequest::Cancel() {
    if (done_) return;
    // The client has to do it, since it holds the curl handle and the temporary file. Without a
    // client nobody would poll, so the request is only marked and onDone does not run.
    if (HttpClient* client = PerWorld<HttpClient>::Find()) {
        client->Cancel(*this);
    } else {
        Fail(HttpError::Cancelled, "Request cancelled");
    }
}

WaitUntil HttpRequest::Wait() const {
    // The predicate holds a reference, so the request outlives the caller's own pointer while a
    // routine waits on it. The request must therefore be owned by a shared_ptr.
    return WaitUntil([self = shared_from_this()] { return self->done_; });
}

// Settles the request but queues no callback; callers that want onDone to run call Complete
// afterwards. The body is dropped so that a partial reply can't be taken for a whole one, while
// the status and byte counts stay readable.
void HttpRequest::Fail(HttpError kind, std::string text) {
    done_ = true;
    error_ = kind;
    errorText_ = std::move(text);
    body_.clear();
    body_.shrink_to_fit();
}

HttpRequestPtr Http::Get(const std::string& url, HttpOptions options) {
    // The empty file name is what selects keeping the body in memory.
    return HttpClient::Current().Start(url, "", options);
}

HttpRequestPtr Http::Download(const std::string& url, const std::string& path, HttpOptions options) {
    return HttpClient::Current().Start(url, path, options);
}

std::size_t Http::activeCount() {
    // Find rather than Current, so that merely asking for the count doesn't create a client.
    // Requests that have ended and wait for their callback are not counted.
    HttpClient* client = PerWorld<HttpClient>::Find();
    return client ? client->activeCount() : 0;
}

void Http::WaitForActivity(int ms) {
    HttpClient::Current().WaitForActivity(ms);
}

// ---------------------------------------------------------------- HttpClient

struct HttpClient::Transfer {
    // Shared ownership: the transfer goes on even if the caller drops its pointer, and the raw key
    // in active_ stays valid.
    HttpRequestPtr request;
    // Has no owner that frees it by itself: Remove cleans it up, or Start when the multi handle
    // refuses it.
    CURL* easy = nullptr;
    bool isHttp = false;
    // curl writes here and keeps pointers to this object, so a Transfer must not move or die
    // before its easy handle does; that is why active_ holds it by unique_ptr.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::unique_ptr<TempFile> file;
    std::string writeError;
    // Together with writeError this tells Finish why Write refused data, as curl reports the same
    // code for both.
    bool tooLarge = false;
    std::chrono::steady_clock::time_point started;  // for curl's own timeout, which is real time
    double lastByte = 0;                            // on NetClock

    // Static because curl takes a plain function pointer; self is the Transfer set as
    // CURLOPT_WRITEDATA.
    static size_t OnWrite(char* data, size_t size, size_t count, void* self) {
        return static_cast<Transfer*>(self)->Write(data, size * count);
    }

    size_t Write(const char* data, size_t n) {
        HttpRequest& r = *request;
        if (isHttp) {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            r.status_ = status;
            // Returning n tells curl the bytes were taken, so the transfer runs to its end and
            // Finish can report the status instead of a write error.
            if (!IsHttpStatusOk(status)) return n;  // an error page is neither kept nor counted
        }
        // Asked only after the status check, so the length of an error page never becomes the
        // expected size. It stays -1 when no length was announced.
        if (r.expected_ < 0) {
            curl_off_t length = -1;
            if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
                length >= 0)
                r.expected_ = static_cast<std::int64_t>(length);
        }
        // An announced length over the limit is refused before its bytes are taken.
        bool announcedTooLarge =
            r.expected_ > 0 && static_cast<std::uint64_t>(r.expected_) > r.options_.maxBytes;
        // A reply of exactly maxBytes is still accepted. The second test catches replies that
        // announce no length.
        if (announcedTooLarge || r.received_ + n > r.options_.maxBytes) {
            tooLarge = true;
            // Any count other than n makes curl end the transfer with CURLE_WRITE_ERROR.
            return 0;
        }
        if (file) {
            if (!file->Write(data, n, writeError)) return 0;
        } else {
            r.body_.insert(r.body_.end(), data, data + n);
        }
        r.received_ += n;
        lastByte = NetClock::Now();
        return n;
    }
};

HttpClient& HttpClient::Current() {
    return PerWorld<HttpClient>::Get();
}

HttpClient::HttpClient() {
    // The static runs curl's global setup once per process, however many worlds make a client.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) throw std::runtime_error("libcurl failed to initialise");
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("libcurl multi handle could not be made");
}

HttpClient::~HttpClient() {
    // Collected first because Remove erases from active_, which would break a loop running over
    // it.
    std::vector<Transfer*> all;
    for (auto& [_, t] : active_) all.push_back(t.get());
    for (Transfer* t : all) {
        HttpRequestPtr request = t->request;
        Remove(*t);
        request->Fail(HttpError::Cancelled, "Request cancelled");
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpRequestPtr HttpClient::Start(const std::string& url, const std::string& toFile, HttpOptions options) {
    auto request = std::make_shared<HttpRequest>(url, toFile, options);
    // Even a request that fails at once is returned, never null, and its callback waits for the
    // next Poll, so the caller still has time to set onDone.
    auto fail = [&](HttpError kind, std::string text) {
        request->Fail(kind, std::move(text));
        Complete(request);
        return request;
    };

    std::string address = MapPackagedAddress(url);
    bool isHttp = StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://");
    if (StartsWithNoCase(address, "file://")) {
        address = FileAddressForCurl(address);
    } else if (!isHttp) {
        address.clear();
    }
    if (address.empty()) return fail(HttpError::BadAddress, "Unsupported address: " + url);

    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->isHttp = isHttp;
    // Opened before any network work, so a target that can't be written fails without sending a
    // request.
    if (!toFile.empty()) {
        std::string error;
        t->file = TempFile::Create(toFile, error);
        if (!t->file) return fail(HttpError::Write, error);
    }
    t->easy = curl_easy_init();
    if (!t->easy) return fail(HttpError::Network, "libcurl could not make a transfer");

    CURL* e = t->easy;
    // At least 1 ms, because curl reads a timeout of 0 as no limit or as its own default.
    auto ms = [](double s) { return static_cast<long>(std::max(s, 0.001) * 1000); };
    curl_easy_setopt(e, CURLOPT_URL, address.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR,
                     "http,https");  // a reply may never point at a local file
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for timeouts, which is unsafe in a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, ("beatroll/" + Application::version()).c_str());
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms(options.timeoutSeconds));
    // Our own stall check (in Poll) covers connecting too; this only backs it up.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms(options.stallSeconds + 1));
    if (options.lowSpeedBytesPerSecond > 0) {
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, options.lowSpeedBytesPerSecond);
        // curl counts whole seconds here and 0 would switch the check off, so 0.4 is raised to 1.
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, std::max(1L, std::lround(options.stallSeconds)));
    }
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    // Lets Poll get from a finished easy handle back to its Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    t->started = std::chrono::steady_clock::now();
    t->lastByte = NetClock::Now();

    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        // The handle isn't in active_ yet, so Remove can't free it and it has to be done here.
        curl_easy_cleanup(e);
        t->easy = nullptr;
        return fail(HttpError::Network, "libcurl refused the transfer");
    }
    active_.emplace(request.get(), std::move(t));
    return request;
}

void HttpClient::Cancel(HttpRequest& request) {
    auto it = active_.find(&request);
    // Not running here: either already done, which is left alone, or never started by this client,
    // which is marked without a callback.
    if (it == active_.end()) {
        if (!request.done()) request.Fail(HttpError::Cancelled, "Request cancelled");
        return;
    }
    // The Transfer may hold the last reference, and Remove destroys it; without this copy the
    // request would be gone before Fail.
    HttpRequestPtr keep = it->second->request;
    Remove(*it->second);
    keep->Fail(HttpError::Cancelled, "Request cancelled");
    Complete(keep);
}

void HttpClient::Remove(Transfer& t) {
    if (t.easy) {
        // curl wants an easy handle taken out of the multi handle before it is cleaned up.
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    if (t.file) t.file->Discard();
    active_.erase(t.request.get());  // t is gone after this
}

void HttpClient::Complete(const HttpRequestPtr& request) {
    finished_.push_back(request);
}

void HttpClient::Finish(Transfer& t, int curlCode) {
    HttpRequestPtr request = t.request;
    HttpRequest& r = *request;
    auto code = static_cast<CURLcode>(curlCode);
    if (t.isHttp) curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status_);
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - t.started).count();

    HttpError kind = HttpError::None;
    std::string text;
    // An answer of 400 or more wins even if the connection broke afterwards. A redirect status
    // with a curl error, such as 302 after too many hops, falls through to the cases below.
    if (t.isHttp && r.status_ != 0 && !IsHttpStatusOk(r.status_) && (code == CURLE_OK || r.status_ >= 400)) {
        kind = HttpError::Status;
        text = "HTTP error " + std::to_string(r.status_);
    } else if (code == CURLE_OK) {
        if (t.file && !t.file->Commit(text)) kind = HttpError::Write;
    } else if (code == CURLE_WRITE_ERROR && t.tooLarge) {
        kind = HttpError::TooLarge;
        text = "Reply larger than " + std::to_string(r.options_.maxBytes) + " bytes";
    } else if (code == CURLE_WRITE_ERROR && !t.writeError.empty()) {
        kind = HttpError::Write;
        text = t.writeError;
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        // curl uses one code for all its time limits, so the elapsed time decides: with 120 s,
        // ending at 118.8 s or later is Timeout, while a connect limit hit at 16 s is Stalled.
        bool whole = elapsed >= r.options_.timeoutSeconds * 0.99;
        kind = whole ? HttpError::Timeout : HttpError::Stalled;
        text = whole ? "Transfer timed out" : "No data received in time";
    } else {
        kind = (code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_URL_MALFORMAT) ? HttpError::BadAddress
                                                                                   : HttpError::Network;
        text = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
    }

    // Must come before Remove, which would otherwise call Discard on a file already committed.
    t.file.reset();  // committed above, or discarded by its destructor
    Remove(t);
    if (kind != HttpError::None) {
        r.Fail(kind, std::move(text));
    } else {
        r.done_ = true;
    }
    Complete(request);
}

void HttpClient::Poll() {
    if (!active_.empty()) {
        int running = 0;
        curl_multi_perform(static_cast<CURLM*>(multi_), &running);

        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            // Finish removes the handle, after which msg is no longer valid; the result is passed
            // by value, and msg isn't touched again.
            if (t) Finish(*t, msg->data.result);
        }

        // Read after curl has run, so bytes that arrived in this call already count against the
        // stall.
        double now = NetClock::Now();
        std::vector<Transfer*> stalled;
        for (auto& [_, t] : active_) {
            double quiet = now - t->lastByte;
            if (quiet >= t->request->options().stallSeconds) stalled.push_back(t.get());
        }
        for (Transfer* t : stalled) {
            HttpRequestPtr request = t->request;
            Remove(*t);
            request->Fail(HttpError::Stalled, "No data received in time");
            Complete(request);
        }
    }

    // Taken out first, because a callback may start or cancel requests and so add to finished_;
    // those callbacks run in the next Poll. It also stands outside the check above, so requests
    // that failed in Start are served when nothing is active.
    auto finished = std::move(finished_);
    finished_.clear();
    for (auto& request : finished) {
        auto callback = std::move(request->onDone);  // once only; also breaks cycles through captures
        request->onDone = nullptr;
        if (!callback) continue;
        try {
            callback(*request);
        } catch (const std::exception& e) {
            // Logged rather than passed on, so one throwing callback doesn't keep the rest from
            // running.
            Log("Exception in HTTP callback for " + request->url() + ": " + e.what());
        }
    }
}

void HttpClient::WaitForActivity(int ms) {
    // Only waits: the data is taken in by the next Poll. Unlike curl_multi_wait, this also waits
    // when no transfer is running, so a loop around it doesn't spin.
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, ms, nullptr);
}

}  // namespace engine::net
