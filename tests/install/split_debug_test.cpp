// The install step that strips the game: run on a copy of a binary with debug information,
// it leaves the binary without it, the information in .debug/<name>.debug beside it and a
// debug link naming that file; a binary that is not there fails the install.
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

class SplitDebug : public ::testing::Test {
protected:
    SplitDebug() {
        std::random_device rd;
        root = fs::temp_directory_path() / ("nw-split-debug-" + std::to_string(rd()));
        fs::create_directories(root / "bin");
    }
    ~SplitDebug() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Runs a shell command; its exit status and what it printed.
    static std::pair<int, std::string> run(const std::string& cmd, const fs::path& out) {
        int status = std::system((cmd + " >'" + out.string() + "' 2>&1").c_str());
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
    }
    std::pair<int, std::string> split(const std::string& binary) {
        return run(std::string("'") + NW_CMAKE_COMMAND + "' -DCMAKE_INSTALL_PREFIX='" +
                       root.string() + "' -DNW_INSTALLED_BINARY='" + binary + "' -DNW_OBJCOPY='" +
                       NW_OBJCOPY + "' -P '" + NW_SPLIT_DEBUG + "'",
                   root / "split.txt");
    }
    std::string sections(const fs::path& file) {
        return run("readelf -S '" + file.string() + "'", root / "sections.txt").second;
    }
    fs::path root;
};

TEST_F(SplitDebug, TheBinaryKeepsALinkAndTheDebugFileTheInformation) {
    fs::copy_file("/proc/self/exe", root / "bin/prog");  // built with debug information
    ASSERT_NE(sections(root / "bin/prog").find(".debug_info"), std::string::npos);
    const auto before = fs::file_size(root / "bin/prog");
    auto [status, output] = split("bin/prog");
    ASSERT_EQ(status, 0) << output;
    std::string stripped = sections(root / "bin/prog");
    EXPECT_EQ(stripped.find(".debug_info"), std::string::npos);
    EXPECT_EQ(stripped.find(".symtab"), std::string::npos);
    EXPECT_NE(stripped.find(".gnu_debuglink"), std::string::npos);
    EXPECT_NE(sections(root / "bin/.debug/prog.debug").find(".debug_info"), std::string::npos);
    // Smaller than it was (a sanitizer build's code may outweigh its debug information, so
    // the two files are not compared with each other).
    EXPECT_LT(fs::file_size(root / "bin/prog"), before);
    // Still a program that runs.
    auto [runs, text] =
        run("'" + (root / "bin/prog").string() + "' --gtest_list_tests", root / "run.txt");
    EXPECT_EQ(runs, 0) << text;
}

TEST_F(SplitDebug, AMissingBinaryFailsTheInstall) {
    auto [status, output] = split("bin/absent");
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find("could not copy the debug information"), std::string::npos) << output;
}

}  // namespace
