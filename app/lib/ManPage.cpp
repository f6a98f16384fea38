// --help text to troff man macros.
#include "ManPage.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace nw::app {
namespace {

// Text safe for troff: backslashes escaped, a leading dot or quote kept literal.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else
            out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    return out;
}

// An item's term: flags bold (their dashes as minus signs), placeholders in capitals
// italic, the rest as is.
std::string term(const std::string& t) {
    std::istringstream words(t);
    std::string word, out;
    while (words >> word) {
        if (!out.empty()) out += ' ';
        bool letters = false, placeholder = true;
        for (char c : word) {
            letters = letters || std::isupper(static_cast<unsigned char>(c));
            if (!std::isupper(static_cast<unsigned char>(c)) && c != '_' && c != '|')
                placeholder = false;
        }
        placeholder = placeholder && letters;
        if (word[0] == '-') {
            std::string flag;
            for (char c : escaped(word)) flag += c == '-' ? std::string("\\-") : std::string(1, c);
            out += "\\fB" + flag + "\\fR";
        } else if (placeholder) {
            out += "\\fI" + escaped(word) + "\\fR";
        } else {
            out += escaped(word);
        }
    }
    return out;
}

size_t indentOf(const std::string& line) {
    size_t n = line.find_first_not_of(' ');
    return n == std::string::npos ? line.size() : n;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string manPage(const std::string& usage, const std::string& version) {
    std::vector<std::string> lines;
    std::istringstream in(usage);
    for (std::string line; std::getline(in, line);) lines.push_back(line);

    std::string out = ".TH NITROWAY 6 \"\" \"nitroway " + escaped(version) + "\" \"Games\"\n";
    out += ".SH NAME\nnitroway \\- a 3D driving-mission game\n";
    size_t i = 0;
    if (!lines.empty() && lines[0].rfind("usage: ", 0) == 0) {
        std::string synopsis = lines[0].substr(7);
        size_t space = synopsis.find(' ');
        out += ".SH SYNOPSIS\n\\fB" + escaped(synopsis.substr(0, space)) + "\\fR";
        if (space != std::string::npos) out += escaped(synopsis.substr(space));
        out += "\n";
        i = 1;
    }
    bool described = false;
    size_t textColumn = 0;  // where the current item's text starts
    bool ownLine = false;   // the last line was one of its own
    for (; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const size_t indent = indentOf(line);
        if (indent == line.size()) {
            out += ".PP\n";
            continue;
        }
        if (indent == 0 && line.back() == ':') {
            out += ".SH " + escaped(upper(line.substr(0, line.size() - 1))) + "\n";
            described = true;
            continue;
        }
        if (indent == 0) {
            if (!described) out += ".SH DESCRIPTION\n";
            described = true;
            out += escaped(line) + "\n";
            continue;
        }
        if (indent == 2) {
            ownLine = false;
            // "  TERM   text": the term ends at the first run of two spaces.
            size_t gap = line.find("  ", indent);
            out += ".TP\n" + term(line.substr(indent, gap - indent)) + "\n";
            if (gap == std::string::npos) {
                textColumn = 0;
                continue;
            }
            textColumn = indentOf(line.substr(gap)) + gap;
            out += escaped(line.substr(textColumn)) + "\n";
            continue;
        }
        // A continuation; one indented past the item's text keeps a line of its own.
        if (textColumn == 0) textColumn = indent;
        const bool deeper = indent > textColumn;
        if (deeper || ownLine) out += ".br\n";
        ownLine = deeper;
        out += escaped(line.substr(indent)) + "\n";
    }
    return out;
}

}  // namespace nw::app
