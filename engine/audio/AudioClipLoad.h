#pragma once
// An MP3 decoded on a worker thread. Its outcome reaches the game on the main thread, from the
// audio system's poll at the start of a frame: either `ready` with the clip, or `failed` with
// the reason. Nothing is signalled after Cancel, or once the world has gone.
//
//   auto load = engine::audio::AudioClipLoad::Mp3("file://" + path);
//   co_await load->Wait();
//   if (load->ready()) source.SetClip(load->clip());

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/core/Routine.h"

namespace engine::audio {

class AudioClipLoad : public std::enable_shared_from_this<AudioClipLoad> {
public:
    // Starts at once. address is a plain path, a "file://" address (spaces and '#' may stand
    // as they are) or a packaged-asset address.
    static std::shared_ptr<AudioClipLoad> Mp3(const std::string& address);

    explicit AudioClipLoad(std::string address);
    ~AudioClipLoad();
    AudioClipLoad(const AudioClipLoad&) = delete;
    AudioClipLoad& operator=(const AudioClipLoad&) = delete;

    const std::string& address() const { return address_; }
    bool done() const { return ready_ || failed_ || cancelled_; }
    bool ready() const { return ready_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    const AudioClipPtr& clip() const { return clip_; }

    void Cancel();
    WaitUntil Wait() const;

    std::function<void(const AudioClipPtr&)> onReady;
    std::function<void(const std::string&)> onFailed;

private:
    friend class AudioSystem;
    void Begin();
    // Main thread: true once the worker has finished and the outcome was handed out.
    bool Deliver();
    void Join();

    std::string address_;
    // Main thread only.
    bool ready_ = false, failed_ = false, cancelled_ = false;
    std::string error_;
    AudioClipPtr clip_;
    // Written by the worker before it sets finished_.
    std::thread worker_;
    std::atomic<bool> finished_{false};
    std::atomic<bool> cancel_{false};
    AudioClipPtr result_;
    std::string resultError_;
};

using AudioClipLoadPtr = std::shared_ptr<AudioClipLoad>;

}  // namespace engine::audio
