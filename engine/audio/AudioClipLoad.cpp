/*
 * Runs an MP3 decode on a worker thread and hands the outcome over later on the polling thread.
 * The worker writes its result fields and then sets finished_; Deliver sees that flag, joins the
 * thread and moves the result into the public state before it calls back.
 */
#include "engine/audio/AudioClipLoad.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/net/HttpRequest.h"

namespace engine::audio {

std::shared_ptr<AudioClipLoad> AudioClipLoad::Mp3(const std::string& address) {
    auto load = std::make_shared<AudioClipLoad>(address);
    AudioSystem::Current().Track(load);
    load->Begin();
    return load;
}

AudioClipLoad::AudioClipLoad(std::string address) : address_(std::move(address)) {}

AudioClipLoad::~AudioClipLoad() {
    // The flag must be set before the join, so a running decode stops at its next block. The join
    // is needed because the worker uses this object through a bare pointer.
    cancel_ = true;
    Join();
}

void AudioClipLoad::Begin() {
    std::string path = net::LocalFilePath(address_);
    worker_ = std::thread([this, path] {
        if (path.empty()) {
            resultError_ = "Cannot load " + address_ + ": not a local file address";
        } else {
            result_ = AudioClip::DecodeMp3(path, resultError_, &cancel_);
        }
        // Must stay the worker's last write: the release pairs with the acquire in Deliver and
        // makes the result visible there.
        finished_.store(true, std::memory_order_release);
    });
}

void AudioClipLoad::Join() {
    if (worker_.joinable()) worker_.join();
}

void AudioClipLoad::Cancel() {
    if (done()) return;
    cancelled_ = true;
    cancel_ = true;
}

WaitUntil AudioClipLoad::Wait() const {
    // The condition holds a shared pointer, so the load lives as long as something waits on it.
    return WaitUntil([self = shared_from_this()] { return self->done(); });
}

bool AudioClipLoad::Deliver() {
    if (!finished_.load(std::memory_order_acquire)) return false;
    Join();
    if (cancelled_) return true;
    if (result_) {
        clip_ = std::move(result_);
        ready_ = true;
        // State is set first, so the callback already sees ready() and clip().
        if (auto callback = std::move(onReady)) callback(clip_);
    } else {
        error_ = std::move(resultError_);
        failed_ = true;
        Log(error_);
        if (auto callback = std::move(onFailed)) callback(error_);
    }
    // Dropping the callbacks frees what they captured, which could include this load.
    onReady = nullptr;
    onFailed = nullptr;
    return true;
}

}  // namespace engine::audio
