// The one file reader and writer: what is not a regular file or is over its bound is
// refused at once (a FIFO once hung the start, /dev/zero ran out of memory), through every
// reader of the game; a write is whole or leaves the old file, even on a full disk.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/ads/AdSettings.h"
#include "platform/core/BehaviourTypes.h"
#include "platform/core/Log.h"
#include "platform/data/Prefabs.h"
#include "platform/services/RemoteRefresh.h"
#include "platform/services/RemoteSettings.h"
#include "platform/system/FileIo.h"
#include "platform/ui/ScreenLoader.h"
#include "scenes/DataFiles.h"
#include "support/EngineFixture.h"

namespace nw::test {
namespace {

namespace fs = std::filesystem;

// Puts regular files, FIFOs, a folder and links to /dev/zero in the fixture's data directory and
// checks how file access treats them. readBoundedFile is tried directly first, then six readers of
// the game each meet a FIFO and the device and are judged by their log line. The write test keeps
// to one cache.json from start to end: the text left by its second write is what the failed write
// must leave untouched.
class FileIo : public EngineTest {
protected:
    std::string at(const std::string& name) { return (dataPath() / name).string(); }
    std::string put(const std::string& name, const std::string& text) {
        std::ofstream(at(name)) << text;
        return at(name);
    }
    // Opening a FIFO to read blocks until a writer comes, and none does here, so a reader that
    // opened it the plain way would hang the test. The name must be free, or mkfifo fails.
    std::string fifo(const std::string& name) {
        EXPECT_EQ(::mkfifo(at(name).c_str(), 0600), 0);
        return at(name);
    }
    std::string zero(const std::string& name) {
        fs::create_symlink("/dev/zero", at(name));
        return at(name);
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Counts names that start with the given one, so a leftover cache.json.tmp beside cache.json
    // makes two and fails; finding none fails too.
    bool onlyFile(const std::string& name) {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dataPath()))
            if (e.path().filename().string().rfind(name, 0) == 0) ++n;
        return n == 1;
    }
};

TEST_F(FileIo, ReadsRegularFilesWithinTheBoundAndRefusesTheRest) {
    fs::create_directories(at("folder"));
    struct Case {
        std::string path;
        // In bytes and inclusive: the two bytes of {} pass a bound of 2, three bytes do not, and
        // an empty file passes even a bound of 0.
        size_t bound;
        const char* why;  // empty: read
    };
    const Case cases[] = {
        {put("ok.json", "{}"), 2, ""},
        {put("empty.json", ""), 0, ""},
        {put("big.json", "{} "), 2, "larger than 2 bytes"},
        {fifo("fifo.json"), 1024, "not a regular file"},
        {zero("zero.json"), 1u << 20, "not a regular file"},
        {at("folder"), 1024, "not a regular file"},
        {at("missing.json"), 1024, "not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string why;
        auto text = readBoundedFile(c.path, c.bound, &why);
        EXPECT_EQ(text.has_value(), std::string(c.why).empty());
        EXPECT_EQ(why, c.why);
    }
    EXPECT_EQ(*readBoundedFile(at("ok.json"), 2), "{}");
}

// Each reader of the game, with a FIFO and with a link to /dev/zero where its file goes.
TEST_F(FileIo, EveryReaderRefusesAFifoOrADeviceInPlaceOfItsFile) {
    BehaviourTypes types;
    engine.contentDir = dataPath().string();
    struct Reader {
        const char* name;
        // The content and prefab rows ignore the path they are given and find the file by
        // directory and name, so this must be the name they look for.
        const char* file;
        std::function<void(const std::string&)> read;
        const char* line;
    };
    const Reader readers[] = {
        {"screen", "menu.json",
         [&](const std::string& p) {
             build([&](Scene& s) { EXPECT_FALSE(loadScreen(s, p, types).read); });
         },
         "screen menu.json is not a regular file; nothing built from it"},
        {"ads settings", "ads.json", [](const std::string& p) { ads::readAdSettings(p); },
         "ads.json not read: not a regular file; no network fills"},
        {"remote settings", "remote-settings.json",
         [](const std::string& p) { remote::loadRemoteSettings(p); },
         "remote-settings.json not read: not a regular file; defaults used"},
        {"remote settings cache", "remote-settings-cache.json",
         [](const std::string& p) { remote::applyCache(p); },
         "remote-settings-cache.json not read: not a regular file; ignored"},
        {"content file", "levels.json", [](const std::string&) { scenes::loadLevels(); },
         "data file levels.json is not a regular file; using built-in defaults"},
        {"prefab", "wall.json",
         [&](const std::string&) {
             Prefabs prefabs(dataPath().string(), types);
             build([&](Scene& s) { EXPECT_FALSE(prefabs.place(s, "wall", nullptr, {}, {})); });
         },
         "prefabs/wall.json: not a regular file; nothing built"},
    };
    for (const Reader& r : readers) {
        for (bool device : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (device ? " as /dev/zero" : " as a FIFO"));
            // On the second pass the FIFO still holds the name the link needs. Removing a link
            // leaves its target alone, and a missing file is no error.
            fs::remove(at(r.file));
            const std::string path = device ? zero(r.file) : fifo(r.file);
            // Both passes expect the same line, so the FIFO's must not be left to answer for the
            // device.
            Log::clear();
            r.read(path);
            EXPECT_TRUE(Log::contains(r.line, LogLevel::Error));
        }
    }
}

TEST_F(FileIo, AWriteIsWholeOrLeavesTheOldFile) {
    const std::string path = at("cache.json");
    ASSERT_TRUE(writeWholeFile(path, "first"));
    ASSERT_TRUE(writeWholeFile(path, "second, longer"));
    EXPECT_EQ(read(path), "second, longer");
    EXPECT_TRUE(onlyFile("cache.json")) << "no temporary file stays";
    // umask tells the old mask only by setting a new one, so it is put back at once. With a mask
    // of 022 the file must have mode 0644; one made by mkstemp starts at 0600.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat made {};
    ASSERT_EQ(::stat(path.c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0666 & ~mask) << "the usual mode, not a private one";

    std::string why;
    EXPECT_FALSE(writeWholeFile(at("no-such-folder/x.json"), "x", &why));
    EXPECT_FALSE(why.empty());
    // Never a plain file in the place of a FIFO (or a device: /dev/full once became one).
    EXPECT_FALSE(writeWholeFile(fifo("pipe"), "x", &why));
    EXPECT_EQ(why, "not a regular file");
    struct stat st {};
    ASSERT_EQ(::stat(at("pipe").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // A full disk, as a file size limit: the write fails (SIGXFSZ ignored) and the old file
    // stays whole.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit drops, so the old one can be set again without privileges. The 100000
    // bytes below cannot fit in 4096.
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The limit holds for every file the process writes, so the result is kept and checked only
    // after the limit and the signal handler are restored.
    const bool written = writeWholeFile(path, std::string(100000, 'x'), &why);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    // The system's text for EFBIG, the error a write past the limit gives once SIGXFSZ is ignored.
    EXPECT_EQ(why, "File too large");
    EXPECT_EQ(read(path), "second, longer");
    EXPECT_TRUE(onlyFile("cache.json"));
}

}  // namespace
}  // namespace nw::test
