// The build's library-header check, run on small trees of its own: which includes it lets
// through in which layer, and that a refusal names the file and the header.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Builds a small source tree, runs the header check on it as a CMake script in a child process,
// and judges it by exit status and printed text. The tree sits in a randomly named temporary
// directory, made for each test and removed after it. A test calls tree() before check() and may
// repeat the pair, since tree() clears the last case. The argument of check() lists the desktop
// backend's files as absolute paths joined by commas.
class IncludeCheck : public ::testing::Test {
protected:
    IncludeCheck() {
        std::random_device rd;
        root = fs::temp_directory_path() / ("nw-include-check-" + std::to_string(rd()));
        fs::create_directories(root);
    }
    // The error_code overload reports a failed removal instead of throwing, which in a destructor
    // would end the whole test program.
    ~IncludeCheck() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Writes one file with one include line into a fresh tree.
    void tree(const std::string& file, const std::string& include) {
        // A refused file left from the previous case would make the next allowed one fail. On the
        // first call neither directory exists, which remove_all accepts.
        fs::remove_all(root / "src");
        fs::remove_all(root / "app");
        fs::create_directories((root / file).parent_path());
        // The temporary stream closes at the end of this statement, so the text is written out
        // before check() starts the script.
        std::ofstream(root / file) << "// a file\n" << include << "\nint x;\n";
    }
    struct Result {
        bool passed = false;
        std::string output;
    };
    Result check(const std::string& desktopFiles = "") {
        std::string out = (root / "out.txt").string();
        std::string cmd = std::string("'") + NW_CMAKE_COMMAND + "' -DSOURCE_DIR='" + root.string() +
                          "' -DDESKTOP_FILES='" + desktopFiles + "' -P '" + NW_INCLUDE_CHECK +
                          "' >'" + out + "' 2>&1";
        int status = std::system(cmd.c_str());
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        // A script killed by a signal has no exit status, so it counts as not passed.
        return {WIFEXITED(status) && WEXITSTATUS(status) == 0, text.str()};
    }
    fs::path root;
};

TEST_F(IncludeCheck, LibraryHeadersOnlyInsideThePlatformLayer) {
    struct Case {
        const char* file;
        const char* include;
        bool allowed;
    };
    // json.hpp is refused in src/scenes/A.h but allowed in src/scenes/A.cpp, so there the verdict
    // depends on the kind of file as well as the layer.
    const Case cases[] = {
        {"src/game/mission/A.cpp", "#include <sqlite3.h>", false},
        {"src/game/mission/A.h", "#  include <btBulletDynamicsCommon.h>", false},
        {"src/game/camera/A.cpp", "#include <SDL.h>", false},
        {"src/game/camera/A.cpp", "#include <nlohmann/json.hpp>", false},
        {"src/scenes/A.cpp", "#include <curl/curl.h>", false},
        {"src/scenes/A.cpp", "#include <stb/stb_image.h>", false},
        {"src/scenes/A.cpp", "#include \"DetourNavMesh.h\"", false},
        {"src/scenes/A.h", "#include <nlohmann/json.hpp>", false},
        {"app/lib/A.cpp", "#include <epoxy/gl.h>", false},
        {"app/lib/A.cpp", "#include <httplib.h>", false},
        {"src/scenes/A.cpp", "#include \"../game/mission/GameManager.h\"", false},
        {"src/platform/core/A.cpp", "#include <GL/gl.h>", false},
        {"src/platform/core/A.cpp", "#include <SDL.h>", false},
        // What each layer may include.
        {"src/scenes/A.cpp", "#include <nlohmann/json.hpp>", true},
        {"app/lib/A.h", "#include <nlohmann/json.hpp>", true},
        {"src/game/mission/A.cpp", "#include \"platform/core/Engine.h\"", true},
        {"src/game/mission/A.cpp", "#include <vector>", true},
        {"src/platform/store/A.cpp", "#include <sqlite3.h>", true},
        {"src/platform/physics/A.cpp", "#include <btBulletDynamicsCommon.h>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.include);
        tree(c.file, c.include);
        Result r = check();
        EXPECT_EQ(r.passed, c.allowed) << r.output;
        if (!c.allowed) {
            // A script that could not run would fail too; finding the path in the output ties the
            // refusal to this file.
            EXPECT_NE(r.output.find(c.file), std::string::npos) << r.output;
        }
    }
}

TEST_F(IncludeCheck, OnlyTheDesktopBackendsFilesIncludeSdlOrGl) {
    tree("src/platform/render/GlThing.cpp", "#include <epoxy/gl.h>");
    std::string desktop = (root / "src/platform/render/GlThing.cpp").string();
    EXPECT_TRUE(check(desktop).passed);
    // The wanted file comes second, so the script has to look past the first entry; Other.cpp is
    // never written to disk.
    EXPECT_TRUE(check((root / "src/platform/audio/Other.cpp").string() + "," + desktop).passed);
    Result r = check((root / "src/platform/audio/Other.cpp").string());
    EXPECT_FALSE(r.passed);
    EXPECT_NE(r.output.find("nw_desktop"), std::string::npos) << r.output;
}

TEST_F(IncludeCheck, GameAndSceneCodeDoNotReachTheDesktopBackend) {
    struct Case {
        const char* file;
        const char* include;
        bool allowed;
    };
    const Case cases[] = {
        {"src/game/camera/A.cpp", "#include \"platform/render/GlThing.h\"", false},
        {"src/scenes/A.h", "#include \"platform/render/GlThing.h\"", false},
        {"src/game/camera/A.cpp", "#include \"platform/render/Camera.h\"", true},
        {"app/lib/A.cpp", "#include \"platform/render/GlThing.h\"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.include);
        // tree() deletes src, so it has to run before the backend's files are written.
        tree(c.file, c.include);
        fs::create_directories(root / "src/platform/render");
        std::ofstream(root / "src/platform/render/GlThing.h") << "#pragma once\n";
        std::ofstream(root / "src/platform/render/GlThing.cpp") << "#include <epoxy/gl.h>\n";
        // Only GlThing.cpp is listed, yet including GlThing.h is what gets refused in src/game and
        // src/scenes.
        Result r = check((root / "src/platform/render/GlThing.cpp").string());
        EXPECT_EQ(r.passed, c.allowed) << r.output;
    }
}

}  // namespace
