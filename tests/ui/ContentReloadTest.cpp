/*
 * Checks that reloading the song list is all or nothing: a good file replaces GSetting::ListSong,
 * while a missing, damaged or empty one leaves the old list in place. For each table row the test
 * prepares one temporary file, seeds the global list with a single old song, calls ReloadFrom and
 * reads the list back.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "app/GSetting.h"
#include "engine/core/Files.h"
#include "songs/Song.h"
#include "ui/ContentReload.h"

namespace {

Song Row(const std::string& path) {
    Song s;
    s.Path = path;
    s.Name = path;
    s.Level = 1;
    return s;
}

TEST(ContentReload, SwapsOnlyWhenTheWholeFileReads) {
    const std::string good = WriteSongList({Row("a.mp3"), Row("b.mp3")});
    struct Case {
        const char* what;
        std::optional<std::string> file;  // nothing: no file
        bool swapped;
    };
    const Case cases[] = {
        {"a good list", good, true},
        {"no file", std::nullopt, false},
        {"a bad row after good ones", good + "x,not a row\n", false},
        {"a header and no songs", std::string(kSongListHeader) + "\n", false},
        {"a path leaving the folder", WriteSongList({Row("../evil.mp3")}), false},
    };
    const auto file =
        std::filesystem::temp_directory_path() / ("reload-" + std::to_string(::getpid()) + ".csv");
    for (const Case& c : cases) {
        // The file of the row before has to go, or the "no file" row would find it.
        std::filesystem::remove(file);
        if (c.file) {
            ASSERT_TRUE(engine::WriteFileAtomically(file.string(), *c.file));
        }
        // One old song against two in the good file, so the size alone shows whether the swap
        // happened.
        GSetting::ListSong = {Row("old.mp3")};
        EXPECT_EQ(ContentReload::ReloadFrom(file.string()), c.swapped) << c.what;
        if (c.swapped) {
            ASSERT_EQ(GSetting::ListSong.size(), 2u) << c.what;
            EXPECT_EQ(GSetting::ListSong[1].Path, "b.mp3");
        } else {
            ASSERT_EQ(GSetting::ListSong.size(), 1u) << c.what;
            EXPECT_EQ(GSetting::ListSong[0].Path, "old.mp3") << c.what << ": the old list stays";
        }
    }
    std::filesystem::remove(file);
    GSetting::ListSong.clear();
}

}  // namespace
