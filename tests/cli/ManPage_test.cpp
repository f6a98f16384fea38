// The manual page made from the --help text: items, continuations, lines of their own,
// headings and troff escapes on a small text, and every option of the real --help there.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "AppVersion.h"
#include "CommandLine.h"
#include "ManPage.h"

namespace {

using nw::app::manPage;

// The layout of this text carries the meaning: items are indented by two spaces and their
// descriptions start at column 30. A line indented further, such as AT key-down KEY, is set on its
// own line instead of being joined to the text before it.
TEST(ManPage, EachPieceOfTheHelpTextBecomesItsMacro) {
    const std::string help =
        "usage: nitroway [options]\n"
        "A game.\n"
        ".dot and \\back\n"
        "\n"
        "options:\n"
        "  --frames N | --seconds S    stop after N frames\n"
        "                              or S seconds\n"
        "  --input FILE                a script:\n"
        "                                AT key-down KEY\n"
        "                              AT is a time\n"
        "  --a-very-long-option-name-that-fills-its-column\n"
        "                              its text below\n"
        "exit status:\n"
        "  2                           a bad command line\n";
    const std::string page = manPage(help, "9.8");
    struct Piece {
        const char* what;
        const char* troff;
    };
    // A leading dot would make troff read the line as a request, so \& goes before it, and a
    // backslash is written as \e. The pieces are searched for separately: order is checked within
    // a piece, not between pieces.
    const Piece pieces[] = {
        {"the title, section 6, with the version",
         ".TH NITROWAY 6 \"\" \"nitroway 9.8\" \"Games\"\n"},
        {"the synopsis", ".SH SYNOPSIS\n\\fBnitroway\\fR [options]\n"},
        {"the description, escaped", ".SH DESCRIPTION\nA game.\n\\&.dot and \\eback\n.PP\n"},
        {"a heading", ".SH OPTIONS\n"},
        {"an item: flags bold, placeholders italic, its continuation joined",
         ".TP\n\\fB\\-\\-frames\\fR \\fIN\\fR | \\fB\\-\\-seconds\\fR \\fIS\\fR\nstop after N "
         "frames\nor S seconds\n"},
        {"a deeper line keeps a line of its own, and so does the one after it",
         "a script:\n.br\nAT key-down KEY\n.br\nAT is a time\n"},
        {"a term that fills its column, its text on the next line",
         ".TP\n\\fB\\-\\-a\\-very\\-long\\-option\\-name\\-that\\-fills\\-its\\-column\\fR\nits "
         "text below\n"},
        {"a heading of two words", ".SH EXIT STATUS\n.TP\n2\na bad command line\n"},
    };
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.what);
        EXPECT_NE(page.find(p.troff), std::string::npos) << page;
    }
}

TEST(ManPage, HoldsEveryOptionOfTheHelp) {
    const std::string help = nw::app::usageText();
    const std::string page = manPage(help, nw::appVersion());
    std::istringstream lines(help);
    int options = 0;
    for (std::string line; std::getline(lines, line);) {
        // Continuation lines are indented deeper, so their third character is a space and they are
        // skipped even when they mention a flag.
        if (line.rfind("  --", 0) != 0) continue;
        ++options;
        // For "  --frames N" the space is at 10, giving eight characters from 2: --frames. With no
        // space after the flag, the huge length is cut at the line's end.
        std::string flag = line.substr(2, line.find(' ', 2) - 2);
        if (flag.back() == ',') flag.pop_back();
        std::string troff;
        // Hyphens are escaped as in the page, so --data-dir is looked up as \-\-data\-dir.
        for (char c : flag) troff += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(page.find(".TP\n\\fB" + troff), std::string::npos) << flag;
    }
    // Without this count, a changed help layout could leave the loop with nothing to check and the
    // test would still pass.
    EXPECT_GT(options, 10) << "the help lists its options as \"  --flag  text\" lines";
}

}  // namespace
