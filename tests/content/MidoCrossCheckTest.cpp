// An independent reading of every shipped note file: the note-on and note-off counts per track
// that our reader finds must equal what python3-mido finds in the same decrypted bytes.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/BinaryContentFile.h"
#include "content/CryptoHelper.h"

namespace fs = std::filesystem;
using namespace Qorvane::Synth::BinaryContent;

namespace {

// Runs the command through the shell and returns its standard output. status is -1 if the pipe
// cannot be opened, otherwise what pclose reports, where 0 means a normal exit with code 0.
std::string Capture(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return out;
    }
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    // Comes after reading to the end of output: closing earlier could cut off a command that is
    // still writing.
    status = pclose(pipe);
    return out;
}

// The first interpreter that can import mido: Debian's python3 may not be first on PATH.
std::string FindMidoPython() {
    for (const char* candidate : {"/usr/bin/python3", "python3", "/bin/python3", "python"}) {
        int status = 0;
        // A missing interpreter and a missing module both give a nonzero status, so one test
        // covers both; the error text is thrown away.
        Capture(std::string(candidate) + " -c 'import mido' 2>/dev/null", status);
        if (status == 0) return candidate;
    }
    return "";
}

std::vector<std::uint8_t> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(MidoCrossCheck, NoteCountsPerTrackMatch) {
    std::string python = FindMidoPython();
    if (python.empty()) GTEST_SKIP() << "no python interpreter can import mido (install python3-mido)";

    const fs::path root = BEATROLL_SOURCE_DIR;
    auto key = Qorvane::Content::GlobalKey::LoadFrom((root / "assets/content.settings").string());
    const fs::path script = root / "tests/content/mido_counts.py";
    // The process id keeps test processes running at the same time from overwriting each other's
    // file.
    const fs::path temp = fs::temp_directory_path() / ("mido_check_" + std::to_string(::getpid()) + ".mid");

    int files = 0;
    for (const auto& entry : fs::directory_iterator(root / "content/songs")) {
        if (entry.path().extension() != ".bin") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        auto plain = Qorvane::Content::CryptoHelper::DeCryptContentFile(ReadAll(entry.path()), key);
        {
            // The inner scope closes the stream before Python opens the file; otherwise the last
            // bytes could still sit in the buffer.
            std::ofstream out(temp, std::ios::binary);
            out.write(reinterpret_cast<const char*>(plain.data()),
                      static_cast<std::streamsize>(plain.size()));
        }
        // One line per track: index from 0, note-ons, note-offs. A track 1 with 12 of each gives
        // "1 12 12". The script's output is compared as text, so spacing and line ends are part of
        // the match.
        std::ostringstream ours;
        BinaryContentFile file(plain);
        for (std::size_t i = 0; i < file.tracks.size(); ++i) {
            int on = 0, off = 0;
            for (const auto& e : file.tracks[i].midiEvents) {
                // Each comparison adds 1 or 0. Events count by the kind the reader gave them, not
                // by their raw status byte.
                on += e.midiChannelEvent == MidiChannelEvent::Note_On;
                off += e.midiChannelEvent == MidiChannelEvent::Note_Off;
            }
            ours << i << ' ' << on << ' ' << off << '\n';
        }
        int status = 0;
        // The quotes keep a path with spaces as one shell argument.
        std::string theirs = Capture(python + " '" + script.string() + "' '" + temp.string() + "'", status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(theirs, ours.str());
    }
    fs::remove(temp);
    // Without a lower bound, a folder with no .bin files would pass without comparing anything.
    EXPECT_GE(files, 10);
}
