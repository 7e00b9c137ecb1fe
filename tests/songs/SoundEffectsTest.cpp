/*
 * Exercises the sound manager and the channel player beneath it, then measures the sound files
 * themselves. The fixture builds a world with one manager and steps a frame so that the sounds are
 * loaded before a test body runs. Plays through the manager move round four channels, while direct
 * plays name their channel, and stepping the world counts down the time left on each. The last
 * test needs no world: it reads the WAV files and compares peaks, edges and loudness.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "data/PlayerData.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "songs/AudioPlayer.h"
#include "songs/SoundManager.h"

namespace {

class SoundEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetAssetsPath(engine::Application::DefaultAssetsPath());
        world_.emplace();
        manager_ = &SoundManager::Create();
        world_->Frame(0.02);  // Start loads the sounds
    }
    // Ends the world and the objects in it, so manager_ must not be used after this.
    void TearDown() override { world_.reset(); }
    // The stream id of each channel, to see which one a play used.
    std::vector<int> StreamIds() const {
        std::vector<int> ids;
        // An id of 0 means that nothing has been started on the channel, and a new play gives a
        // different id. Comparing two snapshots therefore shows which channels were restarted.
        for (int c = 0; c < 4; ++c) ids.push_back(AudioPlayer::Channel(c)->id);
        return ids;
    }

    std::optional<engine::World> world_;
    SoundManager* manager_ = nullptr;
};

TEST_F(SoundEffectsTest, EveryKeyHasItsSoundLoaded) {
    // Walks the keys by number up to and including kLastSoundKey, so the enumeration has to stay
    // without gaps and that constant has to name its last entry.
    for (int k = 0; k <= static_cast<int>(kLastSoundKey); ++k) {
        std::string name = SoundManager::NameOf(static_cast<SoundKey>(k));
        ASSERT_FALSE(name.empty()) << k;
        const AudioPlayerData* data = AudioPlayer::Find(name);
        ASSERT_NE(data, nullptr) << name;
        EXPECT_TRUE(data->flag);
        EXPECT_GT(data->time, 0.02f) << name;
        EXPECT_LT(data->time, 2.0f) << name;
    }
    EXPECT_EQ(SoundManager::NameOf(SoundKey::MISTERY_OPEN), "mystery_open_2");
    EXPECT_EQ(SoundManager::NameOf(SoundKey::CHALLENGE_COMPLETE), "MissionCompleted");
    EXPECT_EQ(SoundManager::NameOf(SoundKey::BALL_DIE), "die");
}

TEST_F(SoundEffectsTest, ChannelsCycleAndTheFifthPlayReplacesChannelZero) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(manager_->channel, i);
        SoundManager::Play(SoundKey::CLICK);
    }
    // Four plays used channels 0, 1, 2 and 3, and the index has wrapped to 0, so the next play
    // lands on a channel already used.
    EXPECT_EQ(manager_->channel, 0);
    auto before = StreamIds();
    for (int id : before) EXPECT_NE(id, 0);
    SoundManager::Play(SoundKey::CLICK);
    auto after = StreamIds();
    EXPECT_NE(after[0], before[0]);  // channel 0 stopped and started again
    // Channels 1 to 3 must keep their ids, which shows that the fifth play touched channel 0
    // alone.
    EXPECT_EQ(std::vector<int>(after.begin() + 1, after.end()),
              std::vector<int>(before.begin() + 1, before.end()));
    EXPECT_EQ(manager_->channel, 1);
}

TEST_F(SoundEffectsTest, SoundSwitchOffPlaysNothingAndKeepsTheChannel) {
    // The manager takes the switch from this PlayerData component. With it off, the play returns
    // without using a channel, so the index does not advance either.
    engine::GameObject::Create("PlayerData").AddComponent<PlayerData>().IsSoundOn = false;
    SoundManager::Play(SoundKey::STAR_COLLECT);
    EXPECT_EQ(manager_->channel, 0);
    EXPECT_FALSE(AudioPlayer::IsPlaying(0));
    EXPECT_EQ(AudioPlayer::Channel(0)->id, 0);
}

TEST_F(SoundEffectsTest, FirstLoadOfANameWins) {
    // A second load under the same name must keep the existing entry, because a new id would show
    // that the sound had been loaded again.
    int id = AudioPlayer::Find("click")->id;
    AudioPlayer::Load("click");
    EXPECT_EQ(AudioPlayer::Find("click")->id, id);
    AudioPlayer::Load("no_such_sound");
    EXPECT_EQ(AudioPlayer::Find("no_such_sound"), nullptr);
    // Playing a name that was not loaded does nothing and leaves the channel silent.
    AudioPlayer::Play(1, "no_such_sound", 1, false);
    EXPECT_FALSE(AudioPlayer::IsPlaying(1));
}

TEST_F(SoundEffectsTest, AChannelPlaysForTheSoundsLengthOfFrameTime) {
    float length = AudioPlayer::Find("star")->time;
    AudioPlayer::Play(2, "star", 0.3f, false);
    double elapsed = 0;
    // Stops between 0.03 and 0.02 s before the end, when the sound must still be playing. The 0.04
    // s frame that follows then passes the end by at least 0.01 s. With a length of 0.50, the loop
    // leaves elapsed at about 0.47 and the last frame brings it to 0.51.
    while (elapsed + 0.01 < length - 0.02) {
        world_->Frame(0.01);
        elapsed += 0.01;
    }
    EXPECT_TRUE(AudioPlayer::IsPlaying(2)) << elapsed;
    world_->Frame(0.04);
    EXPECT_FALSE(AudioPlayer::IsPlaying(2));
}

TEST_F(SoundEffectsTest, LoopingPlaysUntilStopped) {
    AudioPlayer::Play(3, "click", 0.3f, true);
    for (int i = 0; i < 50; ++i) world_->Frame(0.02);
    EXPECT_TRUE(AudioPlayer::IsPlaying(3));
    // An infinite time left never counts down to zero, so a looping channel ends through Stop and
    // not through passing frames.
    EXPECT_TRUE(std::isinf(AudioPlayer::Channel(3)->time));
    AudioPlayer::Stop(3);
    EXPECT_FALSE(AudioPlayer::IsPlaying(3));
}

TEST_F(SoundEffectsTest, PausedChannelsDoNotCountDownAndResumeWithSoundOffStopsThem) {
    AudioPlayer::Play(0, "loading", 0.3f, false);
    float left = AudioPlayer::Channel(0)->time;
    AudioPlayer::Pause();
    // These frames add up to 0.2 s, which would show in the time left if pausing did not halt the
    // countdown.
    for (int i = 0; i < 10; ++i) world_->Frame(0.02);
    EXPECT_FLOAT_EQ(AudioPlayer::Channel(0)->time, left);
    AudioPlayer::SetSound(false);
    AudioPlayer::Resume();
    EXPECT_FALSE(AudioPlayer::IsPlaying(0));
}

TEST_F(SoundEffectsTest, ASecondManagerDestroysItsOwnObject) {
    auto& second = SoundManager::Create();
    // Taken before the frame because the second manager is destroyed during it. The Ref then tests
    // false, whereas the plain reference second must no longer be used.
    engine::Ref<SoundManager> ref(second);
    world_->Frame(0.02);
    EXPECT_FALSE(ref);
    EXPECT_EQ(SoundManager::instance.get(), manager_);
}

// The generated files: each one short, not clipped, and about as loud as the others.
TEST(SoundFiles, ShortCleanAndMatchedInLoudness) {
    std::vector<double> loudness;
    for (int k = 0; k <= static_cast<int>(kLastSoundKey); ++k) {
        std::string name = SoundManager::NameOf(static_cast<SoundKey>(k));
        std::string path = engine::Application::DefaultAssetsPath() + "/Sounds/" + name + ".wav";
        std::string error;
        auto clip = engine::audio::AudioClip::LoadWav(path, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_LE(clip->length(), 2.0) << name;
        int peak = 0;
        const auto& s = clip->samples();
        // Widening to int before abs keeps the lowest 16-bit value, -32768, representable as
        // 32768.
        for (auto v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_LT(peak, 32000) << name << " is clipped";
        // A sound that begins or ends far from zero makes the output jump, which is heard as a
        // click.
        EXPECT_LT(std::abs(s.front()), 200) << name << " starts on a step";
        EXPECT_LT(std::abs(s.back()), 200) << name << " ends on a step";
        // Loudest 50 ms window.
        std::size_t window = static_cast<std::size_t>(clip->frequency() / 20) * clip->channels();
        double best = 0;
        // Windows overlap by half, so a loud passage that straddles one window's edge falls well
        // inside the next. At 44100 Hz mono the window is 2205 samples and the step 1102.
        for (std::size_t at = 0; at < s.size(); at += window / 2) {
            double sum = 0;
            // The last windows may run past the end and hold fewer samples, but the sum is still
            // divided by the full window, so a short tail reads quieter and not louder.
            for (std::size_t i = at; i < std::min(s.size(), at + window); ++i) sum += double(s[i]) * s[i];
            best = std::max(best, std::sqrt(sum / window) / 32768);
        }
        // Converts the level relative to full scale into decibels: 0.1 gives -20 dB. The 6 dB
        // spread allowed below is about a factor of two in amplitude.
        loudness.push_back(20 * std::log10(best));
    }
    auto [lo, hi] = std::minmax_element(loudness.begin(), loudness.end());
    EXPECT_LT(*hi - *lo, 6.0) << "loudness spread in dB";
}

}  // namespace
