/*
 * Drives SuperpoweredSDK through loading, playing, seeking, speed, volume and fades by stepping an
 * engine World frame by frame. One decoded song is shared by the suite; the playback tests put it
 * straight on the source, and the load test alone goes through LoadMusic. Each fixture test gets a
 * fresh World and player. Song time is expected to follow the stepped frames, so a position is
 * frames times 0.02 s times the speed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "data/PlayerData.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "songs/SuperpoweredSDK.h"

namespace {

const std::string kSong = std::string(BEATROLL_SOURCE_DIR) + "/content/songs/first_light.mp3";

class MusicPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        clip_ = engine::audio::AudioClip::DecodeMp3(kSong, error);
        ASSERT_TRUE(clip_) << error;
    }
    static void TearDownTestSuite() { clip_.reset(); }

    // The time scale is global, so it is set to 1 before and after a test; a test that leaves it
    // at 0 would otherwise freeze the next one. sdk_ is borrowed and is set again for every new
    // world.
    void SetUp() override {
        engine::Time::SetTimeScale(1);
        world_.emplace();
        sdk_ = &SuperpoweredSDK::Create();
    }
    void TearDown() override {
        world_.reset();
        engine::Time::SetTimeScale(1);
    }
    // A decoded song already on the source, as after a finished load.
    void PutClip() {
        sdk_->audioSource->SetClip(clip_);
        sdk_->isReady = true;
    }
    void Frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) world_->Frame(dt);
    }
    // Steps frames until the load ends; the decode runs on a worker thread.
    void FinishLoad() {
        // The limit uses the wall clock because stepped frames say nothing about how long the
        // decode takes. Running out of time raises no failure here, so callers must check the
        // ready or failed flag themselves.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!sdk_->isReady && !sdk_->isLoadFailed && std::chrono::steady_clock::now() < end) {
            world_->Frame(0.02);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    static inline engine::audio::AudioClipPtr clip_;
    std::optional<engine::World> world_;
    SuperpoweredSDK* sdk_ = nullptr;
};

TEST_F(MusicPlayerTest, LoadsASongToItsLengthAndFailsOnAMissingOrBrokenFile) {
    sdk_->LoadMusic(kSong, false, false);
    EXPECT_FALSE(sdk_->IsReady());
    FinishLoad();
    ASSERT_TRUE(sdk_->IsReady());
    EXPECT_EQ(sdk_->musicLength, 0);  // filled only when asked
    sdk_->UpdateMusicLength();
    // The clip on the source is the whole decoded file: within one MP3 frame of a direct decode.
    EXPECT_NEAR(sdk_->musicLength, clip_->length(), 1152.0 / 44100);
    EXPECT_GT(sdk_->musicLength, 120.0);  // the song is composed 120 s long, plus its tail
    EXPECT_FALSE(sdk_->IsPlaying());

    // FinishLoad returns at once while isReady is still true, so the first bad path also needs
    // LoadMusic to clear the flag left by the good song. One path does not exist; the other exists
    // but is no MP3.
    for (std::string bad :
         {std::string("/no/such/song.mp3"), std::string(BEATROLL_SOURCE_DIR) + "/README.md"}) {
        sdk_->LoadMusic(bad, false, false);
        FinishLoad();
        EXPECT_FALSE(sdk_->IsReady()) << bad;
        EXPECT_TRUE(sdk_->IsLoadFailed()) << bad;
    }
}

TEST_F(MusicPlayerTest, PlayPauseAndSeekAlsoWhilePaused) {
    PutClip();
    sdk_->PlayMusic();
    // 50 frames of 0.02 s are 1.0 s of song; the tolerance is one and a half frames.
    Frames(50);
    EXPECT_TRUE(sdk_->IsPlaying());
    EXPECT_NEAR(sdk_->GetPosition(), 1.0, 0.03);
    sdk_->PauseMusic();
    Frames(50);
    EXPECT_NEAR(sdk_->GetPosition(), 1.0, 0.03);

    // With true the song stays paused at the new place; with false, below, it starts without a
    // PlayMusic call.
    sdk_->SetPosition(12.5f, true);
    Frames(10);
    EXPECT_FALSE(sdk_->IsPlaying());
    EXPECT_NEAR(sdk_->GetPosition(), 12.5, 0.001);

    sdk_->SetPosition(12.5f, false);
    EXPECT_TRUE(sdk_->IsPlaying());
    Frames(25);
    EXPECT_NEAR(sdk_->GetPosition(), 13.0, 0.03);
}

TEST_F(MusicPlayerTest, SpeedIsCappedAtThreeAndMovesTimeWithIt) {
    PutClip();
    sdk_->SetSpeed(4.0f);
    EXPECT_FLOAT_EQ(sdk_->audioSource->pitch(), 3.0f);
    // One second of frames at the capped speed gives 3.0 s, not 4.0; one frame is now 0.06 s of
    // song, hence the wider tolerance.
    sdk_->SetPosition(0, false);
    Frames(50);
    EXPECT_NEAR(sdk_->GetPosition(), 3.0, 0.06);
    sdk_->SetSpeed(1.5f);
    EXPECT_FLOAT_EQ(sdk_->audioSource->pitch(), 1.5f);
}

TEST_F(MusicPlayerTest, MusicSwitchOffAppliesZero) {
    auto& save = engine::GameObject::Create("PlayerData").AddComponent<PlayerData>();
    save.IsMusicOn = false;
    sdk_->SetVolume(0.8f);
    EXPECT_EQ(sdk_->GetVolume(), 0);
    EXPECT_EQ(sdk_->audioSource->volume(), 0);
    save.IsMusicOn = true;
    // The volume is asked for again because the switch is looked at when SetVolume is called.
    sdk_->SetVolume(0.8f);
    EXPECT_FLOAT_EQ(sdk_->GetVolume(), 0.8f);
}

TEST_F(MusicPlayerTest, SmoothPlayOfZeroPlaysAtOnceAtSongVolume) {
    PutClip();
    sdk_->songVolume = 0.7f;
    // No frame is stepped before the checks, so the volume must be set inside the call.
    sdk_->SmoothPlay(0);
    EXPECT_TRUE(sdk_->IsPlaying());
    EXPECT_FLOAT_EQ(sdk_->GetVolume(), 0.7f);
}

TEST_F(MusicPlayerTest, FadeInRisesOverRealTimeAndEndsAtSongVolume) {
    PutClip();
    world_->Frame(0.02);
    sdk_->SmoothPlay(0.5f);
    EXPECT_TRUE(sdk_->IsPlaying());
    // 12 frames are 0.24 s of the 0.5 s fade; the 20 frames further down bring it to 0.64 s, past
    // the end.
    Frames(12);  // about half way
    EXPECT_GT(sdk_->GetVolume(), 0.3f);
    EXPECT_LT(sdk_->GetVolume(), 0.7f);
    sdk_->SetVolume(0.1f);  // lasts until the fade's next frame
    Frames(20);
    EXPECT_FLOAT_EQ(sdk_->GetVolume(), 1.0f);
}

TEST_F(MusicPlayerTest, FadeOutWithGameTimePausedEndsPausedAtZero) {
    PutClip();
    sdk_->SetPosition(30, false);
    sdk_->SetVolume(0.6f);
    // Game time stands still from here, so the fade can only move on unscaled time: 0.2 s after 10
    // frames, 0.6 s after 30.
    engine::Time::SetTimeScale(0);
    world_->Frame(0.02);
    sdk_->SmoothStop(0.5f);
    Frames(10);
    EXPECT_TRUE(sdk_->IsPlaying());
    EXPECT_LT(sdk_->GetVolume(), 0.6f);
    EXPECT_GT(sdk_->GetVolume(), 0.0f);
    Frames(20);
    EXPECT_FALSE(sdk_->IsPlaying());
    EXPECT_EQ(sdk_->GetVolume(), 0);
    EXPECT_EQ(sdk_->GetPosition(), 0);
}

TEST_F(MusicPlayerTest, FadeInDuringAFadeOutStopsItAndStartsFromZero) {
    PutClip();
    sdk_->SetPosition(10, false);
    sdk_->SetVolume(1);
    world_->Frame(0.02);
    sdk_->SmoothStop(1.0f);
    Frames(10);
    float mid = sdk_->GetVolume();
    EXPECT_LT(mid, 1.0f);
    sdk_->SmoothPlay(1.0f);
    EXPECT_LT(sdk_->GetVolume(), 0.05f);  // from 0, not from where the fade-out was
    // 1.2 s is longer than either fade. A fade-out still running would have paused the song and
    // put it back to 0, which the position check would show.
    Frames(60);
    EXPECT_TRUE(sdk_->IsPlaying());  // the fade-out never got to pause it
    EXPECT_GT(sdk_->GetPosition(), 10.5f);
    EXPECT_FLOAT_EQ(sdk_->GetVolume(), 1.0f);
}

TEST_F(MusicPlayerTest, FirstCopyWinsAndLaterCopiesGo) {
    auto& second = SuperpoweredSDK::Create();
    engine::Ref<SuperpoweredSDK> ref(second);
    world_->Frame(0.02);
    EXPECT_FALSE(ref);
    EXPECT_EQ(SuperpoweredSDK::Instance.get(), sdk_);
}

TEST(MusicPlayerHelpers, ParseBPM) {
    EXPECT_EQ(SuperpoweredSDK::ParseBPM("120|4"), std::make_pair(120.0f, 4.0f));
    EXPECT_EQ(SuperpoweredSDK::ParseBPM("96.5|3"), std::make_pair(96.5f, 3.0f));
    // Text that is no number gives 0 for its part instead of throwing.
    EXPECT_EQ(SuperpoweredSDK::ParseBPM("x|y"), std::make_pair(0.0f, 0.0f));
}

}  // namespace
