/*
 * Drives the music file browser and the import and delete popups against real files in a temporary
 * folder. The music half of that folder is what the browser lists, and the data half serves as the
 * application's persistent folder. Tests put files down, call Init, step the world until the rows
 * are there, and then click rows as a player would. Results are read from the selector's items,
 * the row objects, the song list, the notice text and the file contents.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ScreensPresent.h"
#include "UiFixture.h"
#include "data/AchievementData.h"
#include "data/GSetting.h"
#include "data/LocalizationManager.h"
#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "songs/SongCache.h"
#include "ui/FileSelector.h"
#include "ui/ImportMusic.h"
#include "ui/NoticeMessage.h"
#include "ui/SongObject.h"

namespace {

namespace fs = std::filesystem;

// Creates missing parent folders and replaces the content of a file that is already there. The
// stream is a temporary, so the bytes are written out before the function returns.
void Touch(const fs::path& p, const std::string& bytes = "x") {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

class FileBrowser : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        screens_test::QuietHome();  // the import popups belong to the home
        engine::LogSinks::ToStderr(false);
        engine::PlayerPrefs::DeleteAll();
        base = fs::temp_directory_path() / ("browser-" + std::to_string(::getpid()));
        fs::remove_all(base);
        root = base / "music";
        data = base / "data";
        fs::create_directories(root);
        fs::create_directories(data);
        // The data path is shared by the whole process, so the old one is kept for TearDown. The
        // new one is set before the data components are created, so they start out with the empty
        // folder.
        oldData = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(data.string());
        GSetting::ListSong.clear();
        world.BeginBuild();
        engine::GameObject::Create("RemoteCfg").AddComponent<RemoteCfg>();
        engine::GameObject::Create("AchievementData").AddComponent<AchievementData>();
        engine::GameObject::Create("PlayerData").AddComponent<PlayerData>();
        world.EndBuild();
        auto& canvas = engine::GameObject::Create("Canvas");
        selector = &FileSelector::Build(canvas, {root.string()});
        Step();
    }
    void TearDown() override {
        engine::LogSinks::ToStderr(true);
        GSetting::ListSong.clear();
        fs::remove_all(base);
        engine::Application::SetPersistentDataPath(oldData);
        UiFixture::TearDown();
    }
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (const auto& item : selector->allFileObjectItems) names.push_back(item.Name);
        return names;
    }
    // Finds the row object on screen, whereas RowNames reads the selector's item list. The pointer
    // belongs to GSetting::AllFileObject and should not be kept across a folder change, which
    // gives rows back to the pool. Null when no row has the name.
    FileObject* Row(const std::string& name) {
        for (auto& row : GSetting::AllFileObject)
            if (row && row->itemInfor.Name == name) return row.get();
        return nullptr;
    }
    std::string NoticeText() const {
        return NoticeMessage::instance && NoticeMessage::instance->lbMessage
                   ? NoticeMessage::instance->lbMessage->text
                   : "";
    }

    fs::path base, root, data;
    std::string oldData;
    FileSelector* selector = nullptr;
};

TEST_F(FileBrowser, ListsSubFoldersAndMp3FilesOnlyAndWalksDownAndBack) {
    for (const char* f : {"a.mp3", "b.MP3", "c.Mp3", "d.wav"}) Touch(root / f);
    fs::create_directories(root / "Albums");
    Touch(root / "Albums" / "deep.mp3");
    selector->Init();
    Steps(20);
    // The ending counts in all lower or all upper case, so c.Mp3 is left out along with d.wav.
    // Folders come before files.
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Albums", "a.mp3", "b.MP3"}));
    EXPECT_EQ(GSetting::AllFileObject.size(), 3u);

    Row("Albums")->BtnSelect_Click();
    // A click on a folder refills the list at once, without a step. Below the root the first row
    // is "...", which leads back up; the root itself has no such row.
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"...", "deep.mp3"}));
    EXPECT_EQ(GSetting::AllFileObject.size(), 2u) << "the previous rows went back to the pool";
    EXPECT_EQ(PlayerData::Instance->CurrentFolderPath, (root / "Albums").string());

    Row("...")->BtnSelect_Click();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Albums", "a.mp3", "b.MP3"}));
}

TEST_F(FileBrowser, HidesCatalogueSongsAndCutsLongNames) {
    Touch(root / "abcdefghijklmnopqrstuvwxy.mp3");
    Touch(root / "known.mp3");
    Song known;
    // The catalogue is matched by full path, so the song must carry the folder as well as the file
    // name.
    known.Path = (root / "known.mp3").string();
    GSetting::ListSong.push_back(known);
    selector->Init();
    Steps(20);
    ASSERT_EQ(RowNames(), (std::vector<std::string>{"abcdefghijklmnopqrstuvwxy.mp3"}));
    // The shown label keeps 20 characters and adds dots, while the item keeps its full name and
    // can still be found by it.
    EXPECT_EQ(Row("abcdefghijklmnopqrstuvwxy.mp3")->lbName->text, "abcdefghijklmnopqrst...");
    // Each letter here takes two bytes. A limit of 2 keeps two letters, which is four bytes;
    // cutting by bytes would leave one.
    EXPECT_EQ(FileSelector::ShortName("\xc3\xa9\xc3\xa9\xc3\xa9", 2), "\xc3\xa9\xc3\xa9...")
        << "characters, not bytes";
}

TEST_F(FileBrowser, AStoredFolderThatIsGoneFallsBackToTheRoot) {
    PlayerData::Instance->SetCurrentFolderPath((root / "vanished").string());
    Touch(root / "a.mp3");
    selector->Init();
    Steps(20);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"a.mp3"}));
}

class Import : public FileBrowser {
protected:
    void SetUp() override {
        FileBrowser::SetUp();
        // Added after the base SetUp, which empties the song list. Level 0 marks the slot an
        // import writes to, and the old contents make it visible whether a copy took place.
        Song first;
        first.Level = 0;
        first.Path = "first.mp3";
        first.Name = "First";
        GSetting::ListSong.push_back(first);
        fs::create_directories(SongCache::Folder());
        Touch(SongCache::LocalPath("first.mp3", SongCache::mp3Ext), "old music");
        Touch(SongCache::LocalPath("first.mp3", SongCache::binExt), "old notes");
    }
    // Walks the whole import: list the files, click the row, wait for the popup, press import, and
    // let the copy and the closing run. A failed assertion ends this helper but not the calling
    // test.
    void Pick(const std::string& name) {
        selector->Init();
        Steps(20);
        ASSERT_NE(Row(name), nullptr);
        Row(name)->BtnSelect_Click();
        Steps(5);
        ASSERT_TRUE(ImportMusic::instance);
        ImportMusic::instance->BtnImport_Click();
        Steps(30);
    }
    // A file that cannot be opened reads as an empty string, which differs from the old and new
    // contents used here.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(Import, CopiesTheMusicAndNotesIntoTheFirstSongsSlot) {
    Touch(root / "mine.mp3", "new music");
    // The notes are found beside the music under the same name with the bin ending. Both land
    // under the first song's cached names, so the song keeps its path and changes its content.
    Touch(root / "mine.bin", "new notes");
    Pick("mine.mp3");
    EXPECT_EQ(Read(SongCache::LocalPath("first.mp3", SongCache::mp3Ext)), "new music");
    EXPECT_EQ(Read(SongCache::LocalPath("first.mp3", SongCache::binExt)), "new notes");
    EXPECT_EQ(NoticeText(), "IMPORT FILE DONE!");
    EXPECT_FALSE(ImportMusic::instance) << "the popup closed";
}

TEST_F(Import, WithoutALevelZeroSongTheFirstSongTakesTheImport) {
    struct Case {
        const char* what;
        std::string firstSong;
        bool imported;
    };
    const std::vector<Case> cases = {
        {"the first song's slot", "first.mp3", true},
        {"no first song: no slot", "", false},
    };
    Touch(root / "mine.mp3", "new music");
    Touch(root / "mine.bin", "new notes");
    // With no song at level 0 left, the slot has to be found through GSetting::FirstSong.
    GSetting::ListSong[0].Level = 1;
    for (const Case& c : cases) {
        GSetting::FirstSong = c.firstSong;
        Pick("mine.mp3");
        EXPECT_EQ(Read(SongCache::LocalPath("first.mp3", SongCache::mp3Ext)),
                  c.imported ? "new music" : "old music")
            << c.what;
        EXPECT_EQ(NoticeText(),
                  c.imported ? "IMPORT FILE DONE!" : LocalizationManager::GetString("FAILED_LOAD_FOLDER"))
            << c.what;
        if (NoticeMessage::instance) NoticeMessage::instance->Close();
        Steps(30);
        // Puts the old music back, or the second case would read what the first one imported and
        // seem to have copied it.
        Touch(SongCache::LocalPath("first.mp3", SongCache::mp3Ext), "old music");
    }
    // The fixture does not reset this static field, so it is emptied here for the tests that
    // follow.
    GSetting::FirstSong.clear();
}

TEST_F(Import, AMissingBinFileCopiesNothing) {
    Touch(root / "x.mp3", "new music");
    // There is no x.bin, and the old music must survive as well: the check for the notes has to
    // come before the first copy.
    Pick("x.mp3");
    EXPECT_EQ(NoticeText(), "MISSING BIN FILE!");
    EXPECT_EQ(Read(SongCache::LocalPath("first.mp3", SongCache::mp3Ext)), "old music");
    EXPECT_EQ(Read(SongCache::LocalPath("first.mp3", SongCache::binExt)), "old notes");
}

TEST_F(Import, DeleteRemovesTheSongAndItsFilesAndMovesTheSelectionOn) {
    for (const char* path : {"second.mp3", "third.mp3"}) {
        Song s;
        // The list size before the push gives the level: one song is present, so second.mp3 gets 1
        // and third.mp3 gets 2.
        s.Level = static_cast<int>(GSetting::ListSong.size());
        s.Path = path;
        s.Name = path;
        GSetting::ListSong.push_back(s);
    }
    Touch(SongCache::LocalPath("second.mp3", SongCache::mp3Ext));
    // The song row's delete handler selects its song and asks for the popup.
    auto& row = engine::GameObject::Create("row").AddComponent<SongObject>();
    row.songInfor = GSetting::ListSong[1];
    row.BtnDeleteSong_Click();
    EXPECT_EQ(GSetting::SelectedId, 1);
    Steps(5);
    ASSERT_TRUE(DeleteSong::instance);
    EXPECT_EQ(DeleteSong::instance->songName->text, "second.mp3");
    DeleteSong::instance->BtnDeleteSong_Click();
    ASSERT_EQ(GSetting::ListSong.size(), 2u);
    EXPECT_EQ(GSetting::ListSong[1].Path, "third.mp3");
    // third.mp3 moves from place 2 to place 1, the place of the deleted song, and becomes the
    // selection.
    EXPECT_EQ(GSetting::SelectedPath, "third.mp3");
    EXPECT_FALSE(fs::exists(SongCache::LocalPath("second.mp3", SongCache::mp3Ext)));
}

}  // namespace
