/*
 * Checks the way from two cached files to charts handed to the game: the controller loads the
 * music first, then decrypts and reads the note file, then calls the prepareGamePlay hook. Each
 * test copies a bundled song into the data folder as x.mp3 and x.bin, may damage one of them, and
 * calls OnLoadResourceDone. A run ends either with the hand-over or with a READ_ERROR notice, and
 * Finish waits for whichever comes first.
 */
#include "content/CryptoHelper.h"
#include "content/MidiBytes.h"
#include "songs/SongController.h"
#include "songs/SongsFixture.h"
#include "songs/SuperpoweredSDK.h"

namespace songs_test {
namespace {

using Qorvane::Data::NoteData;

const std::string kContent = std::string(BEATROLL_SOURCE_DIR) + "/content/songs/";

class SongLoadTest : public SongsFixture {
protected:
    void SetUp() override {
        SongsFixture::SetUp();
        // The note files are encrypted with the key of the shipped settings file.
        engine::Application::SetAssetsPath(engine::Application::DefaultAssetsPath());
        GSetting::GameMode = GameMode::NORMAL;
        // Stores the three chart sizes. The list then has three entries even if a chart is empty,
        // so a non-empty list means that the hand-over took place.
        SongsHooks::slots().prepareGamePlay = [this](const auto& easy, const auto& normal,
                                                     const auto& advance) {
            handedOver = {easy.size(), normal.size(), advance.size()};
        };
        SuperpoweredSDK::Create();
        controller_ = &engine::GameObject::Create("SongController").AddComponent<SongController>();
    }
    // The fixed name x lets the tests damage a copy without touching the bundled song.
    void CopySong(const std::string& name) {
        fs::create_directories(dir_ / "data" / "Songs");
        fs::copy_file(kContent + name + ".mp3", SongFile("x.mp3"), fs::copy_options::overwrite_existing);
        fs::copy_file(kContent + name + ".bin", SongFile("x.bin"), fs::copy_options::overwrite_existing);
    }
    // Uses the key the loader uses, so decryption succeeds and the test reaches the faults in the
    // plain content. The assets path from SetUp must be set by then.
    std::string Encrypt(const testmidi::Bytes& midi) {
        auto key = Qorvane::Content::GlobalKey::Load();
        auto bytes = Qorvane::Content::CryptoHelper::EnCryptContentFile(midi, key);
        return std::string(bytes.begin(), bytes.end());
    }
    // Until the charts are handed over or a notice shows.
    void Finish() {
        StepUntil([&] { return !handedOver.empty() || !notices.empty(); }, 3000);
    }

    SongController* controller_ = nullptr;
    std::vector<std::size_t> handedOver;
};

TEST_F(SongLoadTest, MusicThenChartsThenTheHandOver) {
    CopySong("first_light");
    controller_->OnLoadResourceDone("x");
    EXPECT_EQ(controller_->binFile, SongFile("x.bin"));
    EXPECT_EQ(controller_->mp3File, SongFile("x.mp3"));
    EXPECT_TRUE(controller_->isLoadingMusic);
    world_->Frame(0.02);
    EXPECT_FALSE(controller_->isLoadBinDone);  // the note file waits for the music
    EXPECT_TRUE(controller_->notesDataEasy.empty());
    Finish();
    ASSERT_EQ(handedOver.size(), 3u);
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(controller_->isLoadMusicDone);
    EXPECT_TRUE(controller_->isLoadBinDone);
    EXPECT_GT(handedOver[0], 10u);
    EXPECT_GT(handedOver[1], 0u);
    EXPECT_GT(handedOver[2], 0u);
    // The song length is the time of the last Easy note, not the length of the audio.
    EXPECT_FLOAT_EQ(GSetting::SongLength, controller_->notesDataEasy.back().timeAppear);
    EXPECT_GT(SuperpoweredSDK::Instance->musicLength, 100.0f);
    EXPECT_TRUE(fs::exists(SongFile("x.bin")));
}

TEST_F(SongLoadTest, UnusableNoteFilesAreDeletedWithAReadError) {
    // Notes only in the Normal band (84-88): Easy stays empty.
    testmidi::Track normalOnly;
    // A tempo of 500000 microseconds per quarter note is 120 beats a minute. Both notes start at
    // tick 0 and end at 240.
    normalOnly.Tempo(0, 500000).On(0, 86).Off(240, 86).On(0, 87).Off(240, 87).End();
    struct Case {
        const char* what;
        std::optional<std::string> bin;  // nothing: no file
    };
    // The cases fail at different steps: finding the file, decrypting it, reading it as MIDI, and
    // finding notes for Easy.
    const std::vector<Case> cases = {
        {"missing", std::nullopt},
        {"not ciphertext", std::string(333, 'z')},
        {"empty plain file", Encrypt({})},
        {"empty Easy chart", Encrypt(testmidi::File({normalOnly}))},
    };
    for (const Case& c : cases) {
        notices.clear();
        handedOver.clear();
        CopySong("first_light");
        fs::remove(SongFile("x.bin"));
        if (c.bin) WriteBytes(SongFile("x.bin"), *c.bin);
        // Makes sure that no chart from an earlier case can pass for the result of this one.
        controller_->notesDataEasy.clear();
        controller_->OnLoadResourceDone("x");
        Finish();
        EXPECT_EQ(notices, std::vector<std::string>{"READ_ERROR"}) << c.what;
        EXPECT_TRUE(handedOver.empty()) << c.what;
        EXPECT_FALSE(fs::exists(SongFile("x.bin"))) << c.what;
        // Only the note file goes; with it missing, the cache no longer counts the song as ready.
        EXPECT_TRUE(fs::exists(SongFile("x.mp3"))) << c.what;
    }
}

// 9,000 bytes are above the cache's limit of 5,120, so only decoding shows that this is no music.
// If the file stayed, the cache would accept it again each time.
TEST_F(SongLoadTest, MusicThatDoesNotLoadIsAReadErrorNotAWait) {
    CopySong("first_light");
    WriteBytes(SongFile("x.mp3"), std::string(9000, 'q'));
    controller_->OnLoadResourceDone("x");
    Finish();
    EXPECT_EQ(notices, std::vector<std::string>{"READ_ERROR"});
    EXPECT_FALSE(controller_->isLoadingMusic);
    EXPECT_FALSE(fs::exists(SongFile("x.mp3")));  // the next preparation fetches it again
    EXPECT_TRUE(handedOver.empty());
}

TEST_F(SongLoadTest, WithoutAMusicPlayerTheSongFilesStay) {
    CopySong("first_light");
    engine::Destroy(SuperpoweredSDK::Instance->gameObject());
    // Destroy takes effect during a later frame, so the test waits until Instance is empty.
    StepUntil([] { return !SuperpoweredSDK::Instance; }, 10);
    controller_->OnLoadResourceDone("x");
    EXPECT_EQ(notices, std::vector<std::string>{"READ_ERROR"});
    EXPECT_TRUE(fs::exists(SongFile("x.mp3")));  // nothing wrong with the file itself
    EXPECT_TRUE(fs::exists(SongFile("x.bin")));
}

TEST_F(SongLoadTest, AFailingHandOverDeletesTheNoteFile) {
    CopySong("first_light");
    // The controller catches what the hook throws and turns it into a notice. This hook no longer
    // fills handedOver, so Finish ends through the notice.
    SongsHooks::slots().prepareGamePlay = [](const auto&, const auto&, const auto&) {
        throw std::runtime_error("road builder failed");
    };
    controller_->OnLoadResourceDone("x");
    Finish();
    EXPECT_EQ(notices, std::vector<std::string>{"READ_ERROR"});
    EXPECT_FALSE(fs::exists(SongFile("x.bin")));
}

}  // namespace
}  // namespace songs_test
