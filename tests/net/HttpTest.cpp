/*
 * Tests the HTTP client with local files, an nginx server and a server that produces faults on
 * demand, covering results, error kinds, file cleanup and callbacks. A request starts with
 * Http::Get or Http::Download and advances as the World runs frames; onDone is called from a later
 * frame. Finish runs that loop for most of the tests. Each test has its own temporary folder and
 * world, and destroying the world cancels what is still running. The server fixtures skip their
 * tests if the server cannot start.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/net/HttpRequest.h"
#include "net/TestServers.h"

namespace fs = std::filesystem;
using engine::net::Http;
using engine::net::HttpError;
using engine::net::HttpOptions;
using engine::net::HttpRequestPtr;

namespace {

std::vector<std::uint8_t> Pattern(size_t n) {
    std::vector<std::uint8_t> v(n);
    // The period 251 is prime and does not divide power-of-two block sizes, so a lost, repeated or
    // swapped block changes the bytes. For example, byte 4096 is 4096 % 251 = 80, while byte 0 is
    // 0.
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>(i % 251);
    return v;
}

void WriteFile(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the caller goes on.
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    // A missing folder gives the same empty list as an empty one, so callers can check for
    // leftovers either way. Sorting removes the dependence on directory order.
    if (fs::exists(dir))
        for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run in parallel out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("http_test_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        world_.emplace();
    }
    void TearDown() override {
        // The world goes first, which ends its requests, so nothing is still writing into the
        // folder when it is removed.
        world_.reset();
        fs::remove_all(dir_);
    }

    // Steps frames until the request is done; bounded so a fault can never hang the suite.
    bool Finish(const HttpRequestPtr& r, double maxSeconds = 20) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        // Real time bounds the wait, while game time advances in fixed steps of 0.02 however fast
        // the loop turns.
        while (!r->done() && std::chrono::steady_clock::now() < end) {
            world_->Frame(0.02);
            Http::WaitForActivity(5);
        }
        world_->Frame(0.02);  // callbacks run in the poll after the end
        return r->done();
    }

    fs::path dir_;
    std::optional<engine::World> world_;
};

// ---------------------------------------------------------------- addresses and file://

TEST_F(HttpTest, BadAddressesFailAtOnceAndReportOnce) {
    for (std::string url :
         {"", "ftp://127.0.0.1/x", "relative/x.mp3", "file://relative.mp3",
          "jar:file:///data!/assets/../secret", "jar:file:///data/no-marker", "javascript:1"}) {
        SCOPED_TRACE(url);
        int calls = 0;
        auto r = Http::Get(url);
        r->onDone = [&](engine::net::HttpRequest&) { ++calls; };
        EXPECT_TRUE(r->done());
        EXPECT_EQ(r->errorKind(), HttpError::BadAddress);
        EXPECT_NE(r->error().find("Unsupported address"), std::string::npos);
        EXPECT_EQ(calls, 0);  // never from inside Get
        world_->Frame(0.02);
        // A second frame would expose a repeated callback, since the count must still be 1 after
        // it.
        world_->Frame(0.02);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(HttpTest, FileAddressesTakePlainOrEncodedPaths) {
    auto data = Pattern(70000);
    fs::path file = dir_ / "my song #1.mp3";
    WriteFile(file, data);
    // The space and the # are written as %20 and %23 here, while the other address holds them raw;
    // both must open the same file.
    std::string encoded = "file://" + dir_.string() + "/my%20song%20%231.mp3";
    for (std::string url : {"file://" + file.string(), encoded}) {
        SCOPED_TRACE(url);
        auto r = Http::Get(url);
        ASSERT_TRUE(Finish(r));
        EXPECT_FALSE(r->isError()) << r->error();
        EXPECT_EQ(r->bytes(), data);
        // Reading a file involves no HTTP status, so the code stays 0 even on success.
        EXPECT_EQ(r->responseCode(), 0);
        EXPECT_FLOAT_EQ(r->progress(), 1.0f);
    }
}

TEST_F(HttpTest, MissingFileIsAnErrorWithText) {
    auto r = Http::Get("file://" + (dir_ / "absent.mp3").string());
    ASSERT_TRUE(Finish(r));
    EXPECT_EQ(r->errorKind(), HttpError::Network);
    EXPECT_FALSE(r->error().empty());
    EXPECT_TRUE(r->bytes().empty());
}

TEST_F(HttpTest, PackagedAddressesReadTheAssetsFolder) {
    engine::Application::SetAssetsPath((dir_ / "assets").string());
    auto data = Pattern(6000);
    WriteFile(dir_ / "assets/Songs/first.mp3", data);

    // Everything up to the "!/assets/" marker is replaced by the assets folder, whichever archive
    // it names. An ordinary address passes through unchanged, and a path with ".." steps is
    // refused with an empty result.
    EXPECT_EQ(engine::net::MapPackagedAddress("jar:file:///any/where.apk!/assets/Songs/first.mp3"),
              "file://" + (dir_ / "assets/Songs/first.mp3").string());
    EXPECT_EQ(engine::net::MapPackagedAddress("http://127.0.0.1/x"), "http://127.0.0.1/x");
    EXPECT_EQ(engine::net::MapPackagedAddress("jar:file://x!/assets/Songs/../../etc/passwd"), "");

    auto r = Http::Get(engine::net::PackagedAssetsBase() + "Songs/first.mp3");
    ASSERT_TRUE(Finish(r));
    EXPECT_FALSE(r->isError()) << r->error();
    EXPECT_EQ(r->bytes(), data);
}

class Awaiter : public engine::Component {
public:
    std::string url;
    size_t got = 0;
    bool resumed = false;
    engine::Routine Fetch() {
        // The handle lives in the coroutine's frame, so the request and its bytes remain available
        // after the wait.
        auto r = Http::Get(url);
        co_await r->Wait();
        resumed = true;
        got = r->bytes().size();
    }
};

TEST_F(HttpTest, RoutineAwaitsARequest) {
    WriteFile(dir_ / "a.bin", Pattern(1234));
    auto& go = engine::GameObject::Create("Fetcher");
    auto* c = &go.AddComponent<Awaiter>();
    c->url = "file://" + (dir_ / "a.bin").string();
    c->StartCoroutine(c->Fetch());
    // StartCoroutine runs the routine only as far as the wait; frames are needed to resume it.
    EXPECT_FALSE(c->resumed);
    for (int i = 0; i < 200 && !c->resumed; ++i) {
        world_->Frame(0.02);
        Http::WaitForActivity(5);
    }
    EXPECT_TRUE(c->resumed);
    EXPECT_EQ(c->got, 1234u);
}

// ---------------------------------------------------------------- against nginx

class NginxTest : public HttpTest {
protected:
    void SetUp() override {
        HttpTest::SetUp();
        song_ = Pattern(300000);
        WriteFile(dir_ / "www/songs/song one.mp3", song_);
        std::string error = nginx_.Start(dir_ / "www", dir_ / "nginx");
        // A skip in SetUp keeps the test body from running, but TearDown still runs and removes
        // the folder.
        if (!error.empty()) GTEST_SKIP() << error;
    }
    testing_servers::NginxServer nginx_;
    std::vector<std::uint8_t> song_;
};

TEST_F(NginxTest, GetKeepsTheBodyAndKnowsItsLength) {
    auto r = Http::Get(nginx_.Url("/songs/song%20one.mp3"));
    ASSERT_TRUE(Finish(r));
    EXPECT_FALSE(r->isError()) << r->error();
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->expectedBytes(), static_cast<std::int64_t>(song_.size()));
    EXPECT_EQ(r->bytes(), song_);
}

TEST_F(NginxTest, DownloadWritesTheWholeFileAndNothingElse) {
    fs::path target = dir_ / "cache/song one.mp3";
    fs::create_directories(target.parent_path());
    int calls = 0;
    auto r = Http::Download(nginx_.Url("/songs/song%20one.mp3"), target.string());
    r->onDone = [&](engine::net::HttpRequest& done) {
        ++calls;
        EXPECT_TRUE(fs::exists(target));  // in place by the time anyone hears of it
        EXPECT_FALSE(done.isError());
    };
    ASSERT_TRUE(Finish(r));
    EXPECT_EQ(calls, 1);
    // A download goes to the file and leaves the in-memory body empty, so the size is checked
    // through the byte counter.
    EXPECT_TRUE(r->bytes().empty());
    EXPECT_EQ(r->bytesReceived(), song_.size());
    EXPECT_EQ(ReadFile(target), song_);
    // Listing the folder also shows that no temporary file stays behind next to the target.
    EXPECT_EQ(FilesIn(target.parent_path()), std::vector<std::string>{"song one.mp3"});
}

TEST_F(NginxTest, NotFoundIsAnErrorAndLeavesTheOldFile) {
    fs::path target = dir_ / "cache/old.mp3";
    WriteFile(target, {1, 2, 3});
    auto r = Http::Download(nginx_.Url("/songs/missing.mp3"), target.string());
    ASSERT_TRUE(Finish(r));
    EXPECT_EQ(r->errorKind(), HttpError::Status);
    EXPECT_EQ(r->responseCode(), 404);
    EXPECT_NE(r->error().find("404"), std::string::npos);
    // The body of the 404 reply must not reach the target: the three old bytes are intact and no
    // partial file is left.
    EXPECT_EQ(ReadFile(target), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(FilesIn(target.parent_path()), std::vector<std::string>{"old.mp3"});
}

TEST_F(NginxTest, FailedWriteDeletesThePartialFile) {
    fs::path target = dir_ / "cache/song.mp3";
    fs::create_directories(target.parent_path());
    // A small file-size limit makes the disk "full" for this process only.
    signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // The song has 300000 bytes, so writing it fails partway, after the file has been started.
    small.rlim_cur = 8192;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    auto r = Http::Download(nginx_.Url("/songs/song%20one.mp3"), target.string());
    bool finished = Finish(r);
    // The limit covers every file this process writes, so it is lifted before an assertion can
    // leave the test.
    setrlimit(RLIMIT_FSIZE, &old);
    ASSERT_TRUE(finished);
    EXPECT_EQ(r->errorKind(), HttpError::Write);
    EXPECT_NE(r->error().find("Cannot write"), std::string::npos) << r->error();
    EXPECT_TRUE(FilesIn(target.parent_path()).empty());
}

TEST_F(NginxTest, DownloadIntoAMissingFolderFailsAsAWrite) {
    auto r = Http::Download(nginx_.Url("/songs/song%20one.mp3"), (dir_ / "no/such/folder/x.mp3").string());
    // No frame has run yet: the client does not create missing folders, and the failure is known
    // as soon as the call returns.
    EXPECT_TRUE(r->done());
    EXPECT_EQ(r->errorKind(), HttpError::Write);
}

// ---------------------------------------------------------------- against the fault server

class FaultTest : public HttpTest {
protected:
    void SetUp() override {
        HttpTest::SetUp();
        std::string error = server_.Start();
        if (!error.empty()) GTEST_SKIP() << error;
    }
    testing_servers::FaultServer server_;
};

struct FaultCase {
    const char* path;
    HttpOptions options;
    HttpError expected;
    const char* inError;
};

TEST_F(FaultTest, FaultsEndAsTheRightError) {
    // Each option set brings out one limit. With quick, a second without data ends as Stalled long
    // before the 20 s timeout. The same slow path ends as Timeout under shortTimeout, which bounds
    // the whole transfer, and as Stalled under trickle, where data arriving below 100000 bytes per
    // second counts as no progress.
    HttpOptions quick;
    quick.stallSeconds = 1;
    quick.timeoutSeconds = 20;
    HttpOptions shortTimeout;
    shortTimeout.timeoutSeconds = 1;
    HttpOptions trickle;
    trickle.stallSeconds = 1;
    trickle.lowSpeedBytesPerSecond = 100000;
    HttpOptions small;
    small.maxBytes = 1000;
    // The last case starts from an ordinary server address, so its BadAddress comes from where the
    // redirect leads: targets are checked as well as starting addresses.
    const FaultCase cases[] = {
        {"/status/404", {}, HttpError::Status, "HTTP error 404"},
        {"/status/500", {}, HttpError::Status, "HTTP error 500"},
        {"/cut/5000", {}, HttpError::Network, ""},
        {"/stall/5000", quick, HttpError::Stalled, ""},
        {"/silent", quick, HttpError::Stalled, ""},
        {"/slow/100000/50", shortTimeout, HttpError::Timeout, ""},
        {"/slow/100000/50", trickle, HttpError::Stalled, ""},
        {"/bytes/5000", small, HttpError::TooLarge, ""},
        {"/redirect-file", {}, HttpError::BadAddress, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        fs::path target = dir_ / "cache/file.bin";
        fs::create_directories(target.parent_path());
        // A download is used instead of a get so that each fault also proves that neither the
        // target nor a partial file remains.
        auto r = Http::Download(server_.Url(c.path), target.string(), c.options);
        ASSERT_TRUE(Finish(r));
        EXPECT_EQ(r->errorKind(), c.expected) << r->error();
        EXPECT_FALSE(r->error().empty());
        EXPECT_NE(r->error().find(c.inError), std::string::npos) << r->error();
        EXPECT_TRUE(FilesIn(target.parent_path()).empty());
        // A failed request must leave the active set, or it would carry over into the next case.
        EXPECT_EQ(Http::activeCount(), 0u);
    }
}

TEST_F(FaultTest, AnAnnouncedLengthOverTheLimitIsRefusedBeforeItsBytes) {
    HttpOptions small;
    small.maxBytes = 1000;
    auto announced = Http::Get(server_.Url("/bytes/5000"), small);
    ASSERT_TRUE(Finish(announced));
    EXPECT_EQ(announced->errorKind(), HttpError::TooLarge);
    EXPECT_EQ(announced->bytesReceived(), 0u);
    // Without a length the reply is taken up to the limit, then refused.
    auto unannounced = Http::Get(server_.Url("/nolength/5000"), small);
    ASSERT_TRUE(Finish(unannounced));
    EXPECT_EQ(unannounced->errorKind(), HttpError::TooLarge);
    EXPECT_LE(unannounced->bytesReceived(), 1000u);
    // What had arrived before the refusal is dropped, so a caller never sees a truncated body.
    EXPECT_TRUE(unannounced->bytes().empty());
}

// The stall check reads NetClock, so a test clock decides when a quiet transfer has stalled,
// however fast or slow frames go.
TEST_F(FaultTest, TheStallCheckTimesTheNetworkClock) {
    engine::ManualClock clock;
    // Locals are destroyed in reverse order, so this guard detaches the network clock while the
    // ManualClock it points to still exists.
    struct Restore {
        ~Restore() { engine::net::NetClock::Use(nullptr); }
    } restore;
    engine::net::NetClock::Use(&clock);
    HttpOptions quick;
    quick.stallSeconds = 1;
    quick.timeoutSeconds = 60;
    auto r = Http::Get(server_.Url("/silent"), quick);
    // Twenty frames of 5 s make 100 s of game time, past both the 1 s stall limit and the 60 s
    // timeout, yet the request must still be running.
    for (int i = 0; i < 20; ++i) {
        world_->Frame(5.0);  // game time races on; the network clock stands
        Http::WaitForActivity(5);
    }
    EXPECT_FALSE(r->done());
    // 0.9 s is just short of the stall limit; the further 0.2 s makes 1.1 s and crosses it, still
    // far from the timeout.
    clock.Advance(0.9);
    world_->Frame(0.02);
    EXPECT_FALSE(r->done());
    clock.Advance(0.2);
    world_->Frame(0.02);
    EXPECT_EQ(r->errorKind(), HttpError::Stalled);
}

TEST_F(FaultTest, RedirectsAreFollowed) {
    auto r = Http::Get(server_.Url("/redirect/3000"));
    ASSERT_TRUE(Finish(r));
    EXPECT_FALSE(r->isError()) << r->error();
    // This relies on the fault server sending the same byte sequence that Pattern produces.
    EXPECT_EQ(r->bytes(), Pattern(3000));
}

TEST_F(FaultTest, RefusedPortIsANetworkError) {
    int port = testing_servers::UnusedPort();
    auto r = Http::Get("http://127.0.0.1:" + std::to_string(port) + "/songs/a.mp3");
    ASSERT_TRUE(Finish(r));
    EXPECT_EQ(r->errorKind(), HttpError::Network);
    EXPECT_FALSE(r->error().empty());
}

TEST_F(FaultTest, ProgressMovesWithoutALength) {
    const size_t size = 60000;
    auto r = Http::Get(server_.Url("/nolength/" + std::to_string(size)));
    std::uint64_t lastBytes = 0;
    float lastProgress = 0;
    int moves = 0;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!r->done() && std::chrono::steady_clock::now() < end) {
        world_->Frame(0.02);
        Http::WaitForActivity(5);
        // The frame that ends the request also takes progress to 1, so the checks for a transfer
        // under way must not see it.
        if (r->done()) break;
        EXPECT_EQ(r->expectedBytes(), -1);
        EXPECT_LT(r->progress(), 1.0f);
        if (r->bytesReceived() > lastBytes) {
            // With no known length, progress is an estimate: it has to rise whenever bytes arrive,
            // stand still when none do, and stay below 1 until the end.
            EXPECT_GT(r->progress(), lastProgress);
            ++moves;
        } else {
            EXPECT_EQ(r->progress(), lastProgress);
        }
        lastBytes = r->bytesReceived();
        lastProgress = r->progress();
    }
    ASSERT_TRUE(r->done());
    EXPECT_FALSE(r->isError()) << r->error();
    // Requires several separate rises, so a reply that arrived in one piece would not pass as
    // moving progress.
    EXPECT_GE(moves, 3);
    EXPECT_FLOAT_EQ(r->progress(), 1.0f);
    EXPECT_EQ(r->bytes(), Pattern(size));
}

TEST_F(FaultTest, CancelEndsAtOnceAndDeletesThePartialFile) {
    fs::path target = dir_ / "cache/slow.bin";
    fs::create_directories(target.parent_path());
    int calls = 0;
    auto r = Http::Download(server_.Url("/slow/100000/20"), target.string());
    r->onDone = [&](engine::net::HttpRequest&) { ++calls; };
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Cancelling before any data arrived would prove nothing about cleanup, so the loop waits
    // until a partial file has been started.
    while (r->bytesReceived() == 0 && std::chrono::steady_clock::now() < end) {
        world_->Frame(0.02);
        Http::WaitForActivity(5);
    }
    ASSERT_GT(r->bytesReceived(), 0u);
    EXPECT_FALSE(FilesIn(target.parent_path()).empty());  // the partial file exists

    r->Cancel();
    EXPECT_TRUE(r->done());
    EXPECT_EQ(r->errorKind(), HttpError::Cancelled);
    EXPECT_EQ(Http::activeCount(), 0u);
    EXPECT_TRUE(FilesIn(target.parent_path()).empty());
    // Cancel ends the request and removes the file itself, but leaves the callback to the next
    // frame. The second Cancel, placed between two frames, must not cause another call.
    EXPECT_EQ(calls, 0);
    world_->Frame(0.02);
    r->Cancel();  // a second cancel changes nothing
    world_->Frame(0.02);
    EXPECT_EQ(calls, 1);
}

TEST_F(FaultTest, RequestsDoNotOutliveTheirWorld) {
    // This path sends no reply, so the request is still open when the world is destroyed.
    auto r = Http::Get(server_.Url("/silent"));
    int calls = 0;
    r->onDone = [&](engine::net::HttpRequest&) { ++calls; };
    world_->Frame(0.02);
    world_.reset();
    // The handle stays readable after its world is gone and shows the cancellation, though onDone
    // was not called.
    EXPECT_TRUE(r->done());
    EXPECT_EQ(r->errorKind(), HttpError::Cancelled);
    EXPECT_EQ(calls, 0);

    // A fresh world must start with no active requests, and the client has to work again after the
    // earlier shutdown.
    world_.emplace();
    EXPECT_EQ(Http::activeCount(), 0u);
    auto again = Http::Get(server_.Url("/bytes/10"));
    ASSERT_TRUE(Finish(again));
    EXPECT_EQ(again->bytes(), Pattern(10));
}

}  // namespace
