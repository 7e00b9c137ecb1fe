#pragma once
// The HTTP client of one world: libcurl's multi interface, driven from the main thread once per
// frame (before Update), so transfers never block a frame and every callback runs on the main
// thread. Game code reaches it through Http (HttpRequest.h).

#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/net/HttpRequest.h"

namespace engine::net {

class HttpClient {
public:
    static constexpr FramePhase kPhase = FramePhase::BeforeUpdate;

    HttpClient();
    ~HttpClient();  // running transfers are dropped without callbacks; partial files deleted
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The current world's client, made on first use.
    static HttpClient& Current();

    HttpRequestPtr Start(const std::string& url, const std::string& toFile, HttpOptions options);
    void Cancel(HttpRequest& request);
    // Moves transfers on, finishes those that ended and runs their callbacks.
    void Poll();
    void WaitForActivity(int ms);
    std::size_t activeCount() const { return active_.size(); }

private:
    struct Transfer;
    void Finish(Transfer& t, int curlCode);
    void Remove(Transfer& t);
    void Complete(const HttpRequestPtr& request);

    void* multi_ = nullptr;  // CURLM*
    std::unordered_map<HttpRequest*, std::unique_ptr<Transfer>> active_;
    std::vector<HttpRequestPtr> finished_;  // callbacks still to run
};

}  // namespace engine::net
