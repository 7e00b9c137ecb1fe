/*
 * Exercises audio from decoding up to playback: MP3 and WAV parsing, asynchronous loads, the music
 * source, the mixer and the sound pool. Most tests run headless on a null device, where playback
 * advances with the frames they step, so expected times are frames times 0.02 s times pitch.
 * Sounds are generated tones, written to a temporary folder when a file is needed. The mixer tests
 * call the mixer directly, and one test opens a real SDL device, whose own thread moves the time
 * instead. Loads deliver their callbacks during frames, so a test must keep stepping the world to
 * see a result.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "audio/TestSounds.h"
#include "engine/audio/AudioClipLoad.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundPool.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace fs = std::filesystem;
using namespace engine::audio;

namespace {

// Zero crossings per second of the left channel, from frame `from` on.
double MeasuredFrequency(const std::vector<float>& stereo, int rate, std::size_t from = 0) {
    int crossings = 0;
    std::size_t frames = stereo.size() / 2;
    for (std::size_t i = from + 1; i < frames; ++i)
        if ((stereo[2 * (i - 1)] < 0) != (stereo[2 * i] < 0)) ++crossings;
    // A full wave changes sign twice, hence the division by 2: 880 crossings in one second are 440
    // Hz.
    return crossings / 2.0 / (static_cast<double>(frames - from) / rate);
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the world is built, because the world picks its audio device from this flag.
        engine::Application::SetHeadless(true);
        // Process id and test name keep tests running in parallel out of each other's files.
        dir_ = fs::temp_directory_path() / ("audio_test_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        world_.emplace();
    }
    void TearDown() override {
        // The world goes first, so nothing in it still uses the files when the folder is removed.
        world_.reset();
        fs::remove_all(dir_);
    }
    std::string MakeMp3(const std::string& name, double seconds, int rate, int channels) {
        std::string path = (dir_ / name).string();
        test_sounds::WriteBytes(
            path, test_sounds::Mp3(test_sounds::Sine(440, seconds, rate, channels), rate, channels));
        return path;
    }
    // Steps frames until the load is done; bounded in wall time.
    bool Finish(const AudioClipLoadPtr& load) {
        // A steady clock, so a change of the system time can neither cut the wait short nor
        // stretch it.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!load->done() && std::chrono::steady_clock::now() < end) {
            world_->Frame(0.02);
            // A frame's 0.02 s is only simulated; the sleep gives the decoder real time to work.
            if (!load->done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return load->done();
    }
    void Frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) world_->Frame(dt);
    }

    fs::path dir_;
    // Optional so that a test can end its world and start another halfway through.
    std::optional<engine::World> world_;
};

// ---------------------------------------------------------------- decoding and loading

TEST_F(AudioTest, Mp3DecodesToItsLengthRateAndPitch) {
    struct Case {
        int rate, channels;
        double seconds;
    };
    for (Case c : {Case{44100, 2, 2.0}, Case{22050, 1, 1.5}, Case{48000, 2, 0.5}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
        std::string error;
        auto clip = AudioClip::DecodeMp3(MakeMp3("tone.mp3", c.seconds, c.rate, c.channels), error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->frequency(), c.rate);
        EXPECT_EQ(clip->channels(), c.channels);
        // Within one MP3 frame of the samples that went in.
        EXPECT_NEAR(static_cast<double>(clip->frames()), c.seconds * c.rate, 1152);
        // 1152 samples are about 26 ms at 44100 Hz and 52 ms at 22050 Hz, so the tolerance depends
        // on the rate.
        EXPECT_NEAR(clip->length(), c.seconds, 1152.0 / c.rate);
        std::vector<float> left;
        // MeasuredFrequency expects stereo and reads the left slot, so the clip's first channel
        // goes there, scaled from 16 bits to -1..1, with silence on the right.
        for (std::size_t i = 0; i < clip->frames(); ++i) {
            left.push_back(clip->samples()[i * c.channels] / 32768.0f);
            left.push_back(0);
        }
        // Starting 2048 frames in keeps the codec's lead-in out of the count.
        EXPECT_NEAR(MeasuredFrequency(left, c.rate, 2048), 440, 5);
    }
}

TEST_F(AudioTest, LoadIsAsynchronousAndSignalsReadyOnce) {
    // The space and the # check that the path is used as written, not cut or decoded like a web
    // address.
    std::string path = MakeMp3("my song #1.mp3", 1.0, 44100, 2);
    int ready = 0, failed = 0;
    auto load = AudioClipLoad::Mp3("file://" + path);
    // Attaching callbacks after the call is early enough, because a load does not finish before a
    // frame has run.
    load->onReady = [&](const AudioClipPtr& clip) {
        ++ready;
        EXPECT_NEAR(clip->length(), 1.0, 0.03);
    };
    load->onFailed = [&](const std::string&) { ++failed; };
    EXPECT_FALSE(load->done());  // never finished inside the call
    ASSERT_TRUE(Finish(load));
    // Two extra frames give a repeated callback the chance to show itself.
    Frames(2);
    EXPECT_TRUE(load->ready());
    EXPECT_FALSE(load->failed());
    ASSERT_TRUE(load->clip());
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(failed, 0);

    // The decoded song seeks while paused and plays at the pitch's speed.
    auto& source = engine::GameObject::Create("Music").AddComponent<AudioSource>();
    source.SetClip(load->clip());
    source.SetTime(0.5f);
    Frames(5);
    EXPECT_NEAR(source.time(), 0.5, 1e-4);
    source.SetPitch(2);
    source.Play();
    Frames(10);
    // Ten frames at pitch 2 add 10 * 0.02 * 2 = 0.4 s to the 0.5 s seek.
    EXPECT_NEAR(source.time(), 0.9, 1e-4);
}

TEST_F(AudioTest, BadFilesFailWithAReason) {
    test_sounds::WriteBytes((dir_ / "empty.mp3").string(), {});
    test_sounds::WriteBytes((dir_ / "text.mp3").string(), std::vector<std::uint8_t>(6000, 'a'));
    auto wav = test_sounds::Wav(test_sounds::Sine(440, 0.2, 22050, 1), 22050, 1);
    test_sounds::WriteBytes((dir_ / "wave.mp3").string(), wav);
    for (std::string address : {"file://" + (dir_ / "absent.mp3").string(),
                                "file://" + (dir_ / "empty.mp3").string(), (dir_ / "text.mp3").string(),
                                (dir_ / "wave.mp3").string(), std::string("http://127.0.0.1/a.mp3")}) {
        SCOPED_TRACE(address);
        // A new capture each round, so every address has to log its own message.
        engine::LogCapture log;
        int ready = 0, failed = 0;
        auto load = AudioClipLoad::Mp3(address);
        load->onReady = [&](const AudioClipPtr&) { ++ready; };
        load->onFailed = [&](const std::string& why) {
            ++failed;
            EXPECT_FALSE(why.empty());
        };
        ASSERT_TRUE(Finish(load));
        Frames(1);
        EXPECT_TRUE(load->failed());
        EXPECT_FALSE(load->ready());
        EXPECT_FALSE(load->clip());
        EXPECT_EQ(ready, 0);
        EXPECT_EQ(failed, 1);
        EXPECT_TRUE(log.Contains("Cannot"));
    }
}

TEST_F(AudioTest, LoadsDoNotOutliveTheirWorld) {
    std::string path = MakeMp3("long.mp3", 8.0, 44100, 2);
    int calls = 0;
    auto load = AudioClipLoad::Mp3(path);
    load->onReady = [&](const AudioClipPtr&) { ++calls; };
    load->onFailed = [&](const std::string&) { ++calls; };
    // No frame has run since the request, so neither callback can have fired before the world
    // ends.
    world_.reset();
    world_.emplace();
    Frames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(load->ready());
    // Done without being ready: code that waits on done() still comes to an end after the world is
    // gone.
    EXPECT_TRUE(load->done());
}

// ---------------------------------------------------------------- the music source, null device

class SourceTest : public AudioTest {
protected:
    void SetUp() override {
        // The base comes first, since the source's object needs a live world to be created in.
        AudioTest::SetUp();
        clip_ = std::make_shared<AudioClip>("tone", test_sounds::Sine(440, 4.0, 8000, 1), 1, 8000);
        source_ = &engine::GameObject::Create("Music").AddComponent<AudioSource>();
        source_->SetClip(clip_);
    }
    AudioClipPtr clip_;
    // Not owned: the object belongs to the world and goes with it in TearDown.
    AudioSource* source_ = nullptr;
};

TEST_F(SourceTest, TimeFollowsFrameTimeTimesPitch) {
    ASSERT_TRUE(AudioSystem::Current().isNull());
    EXPECT_FLOAT_EQ(source_->length(), 4.0f);
    EXPECT_FALSE(source_->isPlaying());
    Frames(10);
    EXPECT_FLOAT_EQ(source_->time(), 0.0f);  // not playing until told

    source_->Play();
    Frames(50);
    EXPECT_NEAR(source_->time(), 1.0, 1e-4);

    source_->SetPitch(2.0f);
    Frames(25);
    // 25 frames at pitch 2 add 1 s to the first second.
    EXPECT_NEAR(source_->time(), 2.0, 1e-4);

    source_->SetPitch(4.0f);
    // Pitch is capped at 3, so the ten frames below add 0.6 s, not 0.8.
    EXPECT_FLOAT_EQ(source_->pitch(), 3.0f);
    Frames(10);
    EXPECT_NEAR(source_->time(), 2.6, 1e-4);

    // The game's time scale does not hold the music.
    engine::Time::SetTimeScale(0);
    source_->SetPitch(1.0f);
    Frames(5);
    EXPECT_NEAR(source_->time(), 2.7, 1e-4);
    // Put back so that a stopped clock is not left behind for later code.
    engine::Time::SetTimeScale(1);
}

TEST_F(SourceTest, PauseHoldsTheTimeAndSeekWorksWhilePaused) {
    source_->Play();
    Frames(25);
    source_->Pause();
    EXPECT_FALSE(source_->isPlaying());
    Frames(25);
    // The 25 frames before the pause count, the 25 after it do not: 0.5 s.
    EXPECT_NEAR(source_->time(), 0.5, 1e-4);

    source_->SetTime(2.5f);
    Frames(10);
    EXPECT_NEAR(source_->time(), 2.5, 1e-4);
    EXPECT_FALSE(source_->isPlaying());

    source_->Play();  // resumes from the seek, not from the start
    Frames(10);
    EXPECT_NEAR(source_->time(), 2.7, 1e-4);

    // Unlike Pause, Stop also rewinds to the start.
    source_->Stop();
    EXPECT_FLOAT_EQ(source_->time(), 0.0f);
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(SourceTest, SeeksAreClampedToTheClip) {
    source_->SetTime(-3);
    EXPECT_FLOAT_EQ(source_->time(), 0.0f);
    source_->SetTime(100);
    // A seek past the end lands just short of it, within the last hundredth of a second.
    EXPECT_LE(source_->time(), 4.0f);
    EXPECT_GT(source_->time(), 3.99f);
    // NaN fails every ordered comparison, so a plain range check may let it through; the source
    // has to turn it into 0.
    source_->SetTime(std::nanf(""));
    EXPECT_FLOAT_EQ(source_->time(), 0.0f);
}

TEST_F(SourceTest, TheEndStopsOrLoops) {
    source_->SetTime(3.9f);
    source_->Play();
    // Ten frames carry 3.9 s to 4.1 s, past the 4 s end: without looping the source stops and
    // rewinds, with looping it wraps round to 0.1 s.
    Frames(10);
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_FLOAT_EQ(source_->time(), 0.0f);

    source_->SetLoop(true);
    source_->SetTime(3.9f);
    source_->Play();
    Frames(10);
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_NEAR(source_->time(), 0.1, 1e-3);
}

TEST_F(SourceTest, NewClipStartsStoppedAtZeroAndNoClipDoesNothing) {
    source_->Play();
    Frames(20);
    // Swapped while playing, so the test sees that neither the playing state nor the old position
    // carries over.
    source_->SetClip(std::make_shared<AudioClip>("b", test_sounds::Sine(220, 1.0, 8000, 1), 1, 8000));
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_FLOAT_EQ(source_->time(), 0.0f);
    EXPECT_FLOAT_EQ(source_->length(), 1.0f);

    source_->SetClip(nullptr);
    // Without a clip, Play leaves the source stopped.
    source_->Play();
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_FLOAT_EQ(source_->length(), 0.0f);
}

// ---------------------------------------------------------------- resampling

TEST(MixerTest, PitchResamplesAndVolumeScales) {
    // The rates differ on purpose, so even pitch 1 has to resample.
    const int clipRate = 44100, outRate = 48000;
    auto clip =
        std::make_shared<AudioClip>("tone", test_sounds::Sine(1000, 1.0, clipRate, 1, 0.5), 1, clipRate);
    for (float pitch : {1.0f, 2.0f, 3.0f}) {
        SCOPED_TRACE(pitch);
        Mixer mixer;
        auto v = mixer.AddVoice();
        v->clip = clip;
        v->pitch = pitch;
        v->volume = 0.5f;
        v->playing = true;
        std::vector<float> out(2 * 4800, 0.0f);
        mixer.Mix(out.data(), 4800, outRate);
        // 4800 frames are only 0.1 s, so one crossing more or less shifts the result by 5 Hz; the
        // tolerance leaves room for that.
        EXPECT_NEAR(MeasuredFrequency(out, outRate), 1000 * pitch, 15 * pitch);
        // Position counts clip frames, not output frames: 4800 * 44100 / 48000 = 4410 at pitch 1
        // and 13230 at pitch 3.
        EXPECT_NEAR(v->position, 4800.0 * clipRate / outRate * pitch, 1e-6);
        float peak = 0;
        for (float s : out) peak = std::max(peak, std::abs(s));
        // Amplitude 0.5 times volume 0.5.
        EXPECT_NEAR(peak, 0.25f, 0.01f);
    }
}

TEST(MixerTest, ShortClipStopsInsideABuffer) {
    Mixer mixer;
    auto v = mixer.AddVoice();
    // Clip and output share one rate, so clip frames map one to one: frame 99 is the last with
    // sound, at 16000 / 32768, about 0.49, and frame 100 is silent.
    v->clip = std::make_shared<AudioClip>("blip", std::vector<std::int16_t>(100, 16000), 1, 48000);
    v->playing = true;
    std::vector<float> out(2 * 256, 0.0f);
    mixer.Mix(out.data(), 256, 48000);
    EXPECT_FALSE(v->playing);
    EXPECT_GT(out[2 * 99], 0.4f);
    EXPECT_EQ(out[2 * 100], 0.0f);
}

// ---------------------------------------------------------------- sound pool

class SoundPoolTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        path_ = (dir_ / "click.wav").string();
        test_sounds::WriteBytes(path_, test_sounds::Wav(test_sounds::Sine(880, 0.4, 22050, 1), 22050, 1));
    }
    std::string path_;
};

TEST_F(SoundPoolTest, LoadsWavAndKnowsItsLength) {
    SoundPool pool(4);
    int id = pool.Load(path_);
    ASSERT_GT(id, 0);
    EXPECT_NEAR(pool.Length(id), 0.4f, 1e-4);
    // An unknown id has length 0; it is not an error.
    EXPECT_EQ(pool.Length(id + 100), 0.0f);

    engine::LogCapture log;
    // Real ids are above 0, so 0 can stand for a failed load, and likewise for a stream that did
    // not start.
    EXPECT_EQ(pool.Load((dir_ / "absent.wav").string()), 0);
    EXPECT_TRUE(log.Contains("Cannot open"));
    EXPECT_EQ(pool.Play(id + 100, 1, 1, 0, 0, 1), 0);
}

TEST_F(SoundPoolTest, StreamsPlayForTheSoundsLengthAndTheFifthTakesTheOldest) {
    SoundPool pool(4);
    int id = pool.Load(path_);
    std::vector<int> streams;
    // Fills all four of the pool's streams, so the next Play has to take one over.
    for (int i = 0; i < 4; ++i) streams.push_back(pool.Play(id, 0.2f, 0.2f, 0, 0, 1));
    for (int s : streams) EXPECT_TRUE(pool.IsPlaying(s));
    int fifth = pool.Play(id, 0.2f, 0.2f, 0, 0, 1);
    EXPECT_NE(fifth, 0);
    EXPECT_FALSE(pool.IsPlaying(streams[0]));
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(pool.IsPlaying(streams[i]));

    // The sound lasts 0.4 s: 19 frames end just before that, and the two more below reach 0.42 s.
    Frames(19);  // 0.38 s
    EXPECT_TRUE(pool.IsPlaying(fifth));
    Frames(2);
    EXPECT_FALSE(pool.IsPlaying(fifth));
}

TEST_F(SoundPoolTest, PauseHoldsStreamsAndLoopsLast) {
    SoundPool pool(4);
    int id = pool.Load(path_);
    int once = pool.Play(id, 1, 1, 0, 0, 1);
    // A loop count of -1 repeats until the stream is stopped.
    int forever = pool.Play(id, 1, 1, 0, -1, 1);
    pool.AutoPause();
    // One second, well over the sound's 0.4 s. A paused stream still counts as playing, and its
    // remaining time is kept.
    Frames(50);
    EXPECT_TRUE(pool.IsPlaying(once));
    pool.AutoResume();
    // Half a second outlasts the sound that plays once, while the looping one carries on.
    Frames(25);
    EXPECT_FALSE(pool.IsPlaying(once));
    EXPECT_TRUE(pool.IsPlaying(forever));
    pool.Stop(forever);
    EXPECT_FALSE(pool.IsPlaying(forever));
    pool.Release();
    // Release drops the loaded sounds too, so the old id is now unknown.
    EXPECT_EQ(pool.Length(id), 0.0f);
}

TEST(WavTest, MalformedFilesAreRefused) {
    auto good = test_sounds::Wav(test_sounds::Sine(440, 0.01, 8000, 1), 8000, 1);
    // Changes one byte in a copy of the good file, so each case breaks a single header field and
    // the original stays intact.
    auto with = [&](std::size_t at, std::uint8_t value) {
        auto b = good;
        b[at] = value;
        return b;
    };
    auto truncated = good;
    // The fmt fields start at byte 20 and run to byte 36, so 30 bytes end in the middle of them.
    truncated.resize(30);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"not riff", with(0, 'X')},
        {"float format", with(20, 3)},
        {"24 bits", with(34, 24)},
        {"five channels", with(22, 5)},
        {"fmt runs past the end", with(16, 0xFF)},
        {"cut inside fmt", truncated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(AudioClip::ParseWav(c.name, c.bytes, error));
        EXPECT_NE(error.find("Cannot read"), std::string::npos);
    }
    std::string error;
    auto cut = good;
    // Ten bytes are five mono 16-bit frames, taken from the 80 that 0.01 s at 8000 Hz makes.
    cut.resize(good.size() - 10);  // a short data chunk keeps what is there
    auto clip = AudioClip::ParseWav("cut", cut, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->frames(), 80u - 5u);
}

// ---------------------------------------------------------------- the SDL device

TEST_F(AudioTest, SdlDeviceMixesInTheWindowedBuild) {
    // SDL's dummy driver needs no sound hardware. It must be set before the new world opens its
    // device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The device is chosen when a world is built, so the old world has to go and the flag has to
    // change before the new one is made.
    world_.reset();
    engine::Application::SetHeadless(false);
    world_.emplace();
    const AudioSystem& audio = AudioSystem::Current();
    // Restored at once, ahead of the skip below, so that leaving early cannot leave later tests
    // windowed; the world keeps the device it has.
    engine::Application::SetHeadless(true);
    if (audio.isNull()) GTEST_SKIP() << "SDL opened no audio device here";
    EXPECT_STREQ(audio.device().name(), "sdl");
    auto& source = engine::GameObject::Create("Music").AddComponent<AudioSource>();
    source.SetClip(std::make_shared<AudioClip>("tone", test_sounds::Sine(440, 2.0, 44100, 2), 2, 44100));
    source.Play();
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // No frames are stepped here, so only the device can move the time; the deadline ends the wait
    // if it never does.
    while (source.time() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(source.time(), 0.0f);  // the device's thread pulls samples on its own
}

}  // namespace

namespace {

// Headless, the game's clock is stepped as fast as the machine goes: a decode is waited for at
// the next frame's poll, so it always ends after the same number of frames.
TEST_F(AudioTest, HeadlessGamesGetTheirDecodeInTheNextFrame) {
    std::string path = MakeMp3("song.mp3", 2.0, 44100, 2);
    // The fixture's world is dropped before the engine starts, so the load belongs to the game
    // that is stepped below.
    world_.reset();
    engine::EngineOptions o;
    o.headless = true;
    o.dataDir = (dir_ / "data").string();
    // A local, so it is destroyed before TearDown removes the folder that holds its data.
    engine::Engine game(o);
    auto load = AudioClipLoad::Mp3("file://" + path);
    EXPECT_FALSE(load->done());  // still never inside the call
    // A single step has to be enough; a loop like the one in Finish would hide a decode that
    // arrives frames later.
    game.Step();
    EXPECT_TRUE(load->ready());
}

}  // namespace
