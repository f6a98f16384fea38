// A window run that cannot start says why in one line on standard error and exits 2 at
// once: no display, a display that does not answer, no OpenGL 3.3. It draws offscreen only
// when the caller picks that driver itself. None of these cases can show an error box, so
// nothing waits on a player.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "CliTestFiles.h"

namespace {

struct Case {
    const char* what;
    std::map<std::string, std::string> env;  // added to no display at all
    int exitCode;
    const char* says;  // in the one line on standard error; "": nothing there
};

TEST(WindowStart, FailsWithOneLineOrDrawsOffscreenOnlyWhenAsked) {
    cli_test::TempDir dir;
    const Case cases[] = {
        {"no display at all",
         {},
         2,
         "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are unset); "
         "--headless runs without one"},
        {"a display nobody serves",
         {{"DISPLAY", ":1987"}},
         2,
         "cannot open a window: the display does not answer (DISPLAY=:1987)"},
        {"the caller picks offscreen", {{"SDL_VIDEODRIVER", "offscreen"}}, 0, ""},
        {"no OpenGL 3.3 from the driver",
         {{"SDL_VIDEODRIVER", "offscreen"}, {"MESA_GL_VERSION_OVERRIDE", "3.0"}},
         2,
         "the game needs OpenGL 3.3 or later from the graphics driver"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<std::string, std::string> env = c.env;
        env.insert({{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
        auto r = cli_test::runGame({"--frames", "3", "--data-dir", dir.file("data")}, env);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out << r.err;
        if (!*c.says) {
            EXPECT_EQ(r.err, "");
            continue;
        }
        EXPECT_EQ(r.err.rfind("nitroway: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
}

}  // namespace
