// The interface font is found through fontconfig, not at a path of one distribution: the
// file it names is an outline font the atlas bakes, and a file that is not one is refused
// with a log line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/text/Font.h"
#include "platform/text/FontFile.h"

namespace nw {
namespace {

TEST(FontFile, FontconfigNamesAFontTheAtlasBakes) {
    const std::string file = interfaceFontFile();
    ASSERT_FALSE(file.empty()) << "fontconfig knows no TrueType font";
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    Font font;
    ASSERT_TRUE(font.load(file)) << file;
    EXPECT_GT(font.measure("nitroway", 20), 40) << "eight letters at 20 px";
    EXPECT_LT(font.measure("nitroway", 20), 120);
}

TEST(FontFile, AFileThatIsNoFontIsRefused) {
    const auto path = std::filesystem::temp_directory_path() / "nw-not-a-font.ttf";
    std::ofstream(path) << "not a font";
    Log::setEcho(false);
    Font font;
    EXPECT_FALSE(font.load(path.string()));
    EXPECT_FALSE(font.loaded());
    EXPECT_TRUE(Log::contains("font could not be read", LogLevel::Error));
    Log::setEcho(true);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace nw
