/*
 * Runs the file cache and the web request helper against a local test server and checks both what
 * the callbacks receive and what is left on disk. A fetch starts a request, the fixture runs
 * frames until the answer is handled, and the cache then writes the body under "files", records
 * its name in the "fileDir" index and calls back with the path. A later request for the same
 * address is answered from that file without another hit on the server. The tests share the
 * server, data folder, scene and log they inherit, and requests that went out need frames before
 * their outcome can be checked.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "NetFixture.h"
#include "game/platform/net/FileCache.h"
#include "game/platform/net/WebRequestHelper.h"
#include "tests/engine/media/PictureFixtures.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so a test that expects empty content has to check existence separately.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // function returns. It creates no parent folders; callers make them first.
    std::ofstream(path, std::ios::binary) << text;
}

// Lists folders and links as well as files, by bare name. The names are sorted because directory
// iteration has no fixed order, and a folder that does not exist makes the iterator throw.
std::vector<std::string> Files(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FileCacheTest : public NetTest {
  protected:
    // The path the cache calls back with, after as many frames as it takes.
    std::optional<std::string> Fetch(const std::string& url) {
        std::optional<std::string> path;
        FileCache::Get(url, [&path](const std::string& p) { path = p; });
        // Stays empty when the wait ends without a callback, which lets callers tell a missing
        // answer from an empty path.
        RunUntil([&] { return path.has_value(); }, 5);
        return path;
    }
    fs::path files() const { return dataDir / "FileCache" / "files"; }
    fs::path index() const { return dataDir / "FileCache" / "fileDir"; }
};

TEST_F(FileCacheTest, DownloadsOnceThenAnswersFromDisk) {
    server.Serve("/icon.png", "picture bytes");
    std::string url = server.Url("/icon.png");
    std::optional<std::string> first = Fetch(url);
    ASSERT_TRUE(first);
    EXPECT_EQ(ReadText(*first), "picture bytes");
    std::string name = fs::path(*first).filename().string();
    EXPECT_TRUE(FileCache::IsFileName(name)) << name;
    EXPECT_EQ(Files(files()), std::vector<std::string>{name});
    // The index is a single JSON object from address to bare file name, without the folder. The
    // exact comparison also fixes that no spaces are written.
    EXPECT_EQ(ReadText(index()), "{\"" + url + "\":\"" + name + "\"}");
    EXPECT_FALSE(fs::exists(index().string() + ".tmp"));

    std::optional<std::string> again;
    // No frame runs between this call and the checks, so only a callback made inside Get can fill
    // the variable. The hit count of 1 then shows that the file was used and not a second
    // download.
    FileCache::Get(url, [&again](const std::string& p) { again = p; });
    EXPECT_EQ(again, first) << "answered at once, before Get returns";
    EXPECT_EQ(engine::Http::InFlight(), 0u);
    EXPECT_EQ(server.Hits("/icon.png"), 1);
}

TEST_F(FileCacheTest, AHandDeletedFileIsFetchedAgain) {
    server.Serve("/a.gif", "first");
    std::string url = server.Url("/a.gif");
    std::optional<std::string> first = Fetch(url);
    ASSERT_TRUE(first);
    // Only the file goes; the index still names it. Get must therefore check that the named file
    // exists, or it would hand out a dead path.
    fs::remove(*first);
    server.Serve("/a.gif", "second");
    std::optional<std::string> second = Fetch(url);
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *first);
    EXPECT_EQ(ReadText(*second), "second");
    EXPECT_EQ(server.Hits("/a.gif"), 2);
    // The old entry is replaced by the new name, so the index never keeps pointing at the deleted
    // file.
    EXPECT_EQ(FileCache::fileDic().at(url), fs::path(*second).filename().string());
}

TEST_F(FileCacheTest, AFailedDownloadIsNeitherStoredNorIndexedNorHandedOn) {
    // Caps a body at 65536 bytes. It is set before the first Get so that it holds for each request
    // in the loop.
    engine::Http::Limits().maxBodyBytes = 64 * 1024;
    for (const std::string& url :
         {server.Url("/missing"), server.Url("/broken"), server.Url("/truncated"),
          server.Url("/huge"), engine::testing::LoopbackServer::RefusedUrl()}) {
        bool called = false;
        FileCache::Get(url, [&called](const std::string&) { called = true; });
        // The checks that follow are all negative and would pass trivially while the request was
        // still running, so it has to be over first.
        ASSERT_TRUE(Settle()) << url;
        EXPECT_FALSE(called) << url;
        EXPECT_TRUE(FileCache::fileDic().empty()) << url;
        EXPECT_TRUE(Files(FileCache::filesRoot()).empty()) << url;
    }
    EXPECT_TRUE(log.Contains("HTTP 404"));
    // Five addresses fail, so at least one error line is expected for each.
    EXPECT_GE(log.Count(engine::LogLevel::Error), 5u);
}

// An empty body is still written and its path handed on, but it gets no index entry. The file is
// thus unnamed, and the sweep done by the next store deletes it, even though that store is for
// another address.
TEST_F(FileCacheTest, AnEmptyBodyGivesAnEmptyFileThatTheNextStoreRemoves) {
    server.Serve("/empty", "");
    std::optional<std::string> empty = Fetch(server.Url("/empty"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(fs::exists(*empty));
    EXPECT_EQ(fs::file_size(*empty), 0u);
    EXPECT_TRUE(FileCache::fileDic().empty());
    FileCache::Set("http://x/y", std::vector<uint8_t>{1});
    EXPECT_FALSE(fs::exists(*empty));
}

TEST_F(FileCacheTest, AnEmptyAddressNeverCallsBack) {
    bool called = false;
    FileCache::Get("", [&called](const std::string&) { called = true; });
    // Gives a late callback the frames it would need to show up.
    Settle();
    EXPECT_FALSE(called);
    EXPECT_TRUE(Files(FileCache::filesRoot()).empty());
}

// A store deletes the strangers among the regular files of "files", and nothing else: not a
// folder, not a link, nothing outside.
TEST_F(FileCacheTest, AStoreDeletesOnlyUnnamedRegularFilesOfTheCache) {
    fs::create_directories(files());
    WriteText(files() / "stranger.txt", "x");
    fs::create_directories(files() / "folder");
    WriteText(files() / "folder" / "inner", "keep");
    WriteText(dataDir / "outside", "keep");
    // The link points at a file outside the cache: neither the link nor its target may be touched
    // by the sweep.
    fs::create_symlink(dataDir / "outside", files() / "link");
    std::string path = FileCache::Set("http://host/p.png", std::vector<uint8_t>{1, 2, 3});
    // The stored name sorts first whatever it is: its characters are lower case hex digits, and
    // even one starting with "f" has a second character below the "o" of "folder".
    EXPECT_EQ(Files(files()),
              (std::vector<std::string>{fs::path(path).filename().string(), "folder", "link"}));
    EXPECT_EQ(ReadText(files() / "folder" / "inner"), "keep");
    EXPECT_EQ(ReadText(dataDir / "outside"), "keep");
}

// Parsing is forgiving by entry but strict by name: a text that is no JSON object gives nothing,
// while inside an object a bad value drops only its own entry. Of the two entries "u" with a good
// name and "v" with "..", one is left. The upper case form of the same GUID is refused.
TEST_F(FileCacheTest, ABadIndexCountsAsEmptyAndOnlyGuidNamesBecomePaths) {
    struct Case {
        std::string text;
        size_t entries;
    };
    const std::string good = "0f8fad5b-d9cb-469f-a165-70867728950e";
    const Case cases[] = {
        {"not json", 0},
        {"[\"a\",\"b\"]", 0},
        {"null", 0},
        {"{\"u\":5}", 0},
        {"{\"u\":\"../../outside\"}", 0},
        {"{\"u\":\"/etc/hostname\"}", 0},
        {"{\"u\":\"0F8FAD5B-D9CB-469F-A165-70867728950E\"}", 0},
        {"{\"u\":\"" + good + "\",\"v\":\"..\"}", 1},
        {"{\"u\":\"" + good + "\"}", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileCache::ReadIndex(c.text).size(), c.entries) << c.text;

    // The cache goes on over a damaged index: it downloads and writes a sound one.
    fs::create_directories(index().parent_path());
    // The closing brace is missing, so the whole text is unreadable. Its address is the one
    // fetched next, and from "files" the path "../../outside" leads to the file written below,
    // which must come through unchanged.
    WriteText(index(), "{\"" + server.Url("/p") + "\":\"../../outside\"");
    WriteText(dataDir / "outside", "keep");
    server.Serve("/p", "bytes");
    std::optional<std::string> path = Fetch(server.Url("/p"));
    ASSERT_TRUE(path);
    EXPECT_EQ(ReadText(*path), "bytes");
    EXPECT_EQ(ReadText(dataDir / "outside"), "keep");
    EXPECT_EQ(FileCache::fileDic().size(), 1u);
    EXPECT_TRUE(log.Contains("index unreadable"));
}

TEST_F(FileCacheTest, BytesAndTexturesComeThroughTheCache) {
    // Two by three pixels at four bytes each make the 24 bytes.
    std::vector<uint8_t> png = engine::testing::EncodePng(2, 3, std::vector<uint8_t>(24, 200));
    server.Serve("/pic.png", std::string(png.begin(), png.end()));
    std::optional<std::vector<uint8_t>> bytes;
    engine::SpriteRef texture;
    FileCache::GetBytes(server.Url("/pic.png"), [&](const std::vector<uint8_t>& b) { bytes = b; });
    ASSERT_TRUE(RunUntil([&] { return bytes.has_value(); }));
    EXPECT_EQ(*bytes, png);
    // The bytes are already cached by the call above, so the texture must arrive within this call,
    // with no frame run.
    FileCache::GetTexture(server.Url("/pic.png"), [&](engine::SpriteRef t) { texture = t; });
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 2);
    EXPECT_EQ(texture->height, 3);
    // The sprite form: the whole picture, its pivot at the lower left corner.
    engine::SpriteRef sprite;
    FileCache::GetSprite(server.Url("/pic.png"), [&](engine::SpriteRef s) { sprite = s; });
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->size(), texture->size());
    EXPECT_EQ(sprite->pixels, texture->pixels);
    EXPECT_EQ(sprite->pivot, engine::Vector2(0, 0));
    EXPECT_EQ(texture->pivot, engine::Vector2(0.5f, 0.5f));
    // The pixels are equal but the two are separate objects, which is what lets each have its own
    // pivot.
    EXPECT_NE(sprite->id, texture->id);
    EXPECT_EQ(server.Hits("/pic.png"), 1);
    // Bytes that are no picture give no sprite, as they give no texture.
    server.Serve("/not.png", "not a picture");
    bool called = false;
    FileCache::GetSprite(server.Url("/not.png"), [&](engine::SpriteRef) { called = true; });
    // Reaching the server is not yet the end of the request; the Settle after it lets the answer
    // be handled before the absence of a callback is checked.
    ASSERT_TRUE(RunUntil([&] { return server.Hits("/not.png") == 1; }));
    Settle();
    EXPECT_FALSE(called);
}

TEST_F(FileCacheTest, WebRequestHelperCallsBackOnALaterFrameEvenOnFailure) {
    server.Serve("/list", "[]");
    std::vector<std::string> outcomes;
    // Records the error text of a failed request and the body of a good one, so one list shows
    // both kinds of outcome.
    auto record = [&outcomes](const engine::HttpRequest& r) {
        outcomes.push_back(r.error().empty() ? r.text() : r.error());
    };
    WebRequestHelper::Get(server.Url("/list"), record);
    WebRequestHelper::Get(server.Url("/missing"), record);
    WebRequestHelper::Get("", record);
    // No frame has run yet, so not even the failing calls may have called back.
    EXPECT_TRUE(outcomes.empty());
    Settle();
    // Three calls give two outcomes: the empty address never calls back. The searches below leave
    // the order open, since the two requests may end either way round.
    EXPECT_EQ(outcomes.size(), 2u);
    EXPECT_NE(std::find(outcomes.begin(), outcomes.end(), "[]"), outcomes.end());
    EXPECT_NE(std::find(outcomes.begin(), outcomes.end(), "HTTP 404"), outcomes.end());
    EXPECT_TRUE(log.Contains("HTTP 404 (" + server.Url("/missing") + ")"));
    engine::GameObject* helper = scene.FindIncludingInactive(WebRequestHelper::kObjectName);
    ASSERT_TRUE(helper);
    EXPECT_TRUE(helper->dontDestroyOnLoad());
}

TEST_F(FileCacheTest, WebRequestHelperTakesAnInactiveObjectOfItsName) {
    engine::GameObject& placed = scene.CreateObject(std::string(WebRequestHelper::kObjectName));
    WebRequestHelper& helper = placed.AddComponent<WebRequestHelper>();
    // The lookup must also see inactive objects, or it would miss this helper and not return the
    // placed one.
    placed.SetActive(false);
    EXPECT_EQ(WebRequestHelper::ins(), &helper);
}

// The frame loop runs on at its pace while a server holds a request without answering.
TEST_F(FileCacheTest, AStalledServerDoesNotSlowTheFrames) {
    // The request ends itself after one second. With a 5 ms sleep in each round that leaves room
    // for up to about 200 frames, and more than 60 means they took under about 17 ms on average.
    engine::Http::Limits().totalTimeoutMs = 1000;
    bool called = false;
    FileCache::Get(server.Url("/stall"), [&called](const std::string&) { called = true; });
    auto longest = std::chrono::steady_clock::duration{};
    int frames = 0;
    auto started = std::chrono::steady_clock::now();
    // The ten second bound keeps the test from hanging if the request never ends.
    while (engine::Http::InFlight() > 0 &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
        auto before = std::chrono::steady_clock::now();
        Frame();
        // Measured before the sleep, so only the work of the frame itself counts.
        longest = std::max(longest, std::chrono::steady_clock::now() - before);
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Frame();
    EXPECT_EQ(engine::Http::InFlight(), 0u);
    EXPECT_GT(frames, 60);
    EXPECT_LT(longest, std::chrono::milliseconds(200));
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace game::testing
