// Splitting a property list at its opening markers and pairing keys with values.
#include "game/promo/PropertyList.h"

#include <iterator>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace game {

namespace {

// Turns property-list text into a map in three steps: pieces() cuts the text at the opening
// markers, readPropertyList() sorts each piece into keys or values by the closing tags it holds,
// and the two lists are then paired by position. Two helpers put a download in front of this:
// requestPropertyList() makes the size-bounded request, and once the caller has awaited it,
// downloadedPropertyList() turns it into entries or none.
std::string trim(std::string_view s) {
    const char* ws = " \t\r\n\v\f";
    size_t a = s.find_first_not_of(ws);
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(ws);
    return std::string(s.substr(a, b - a + 1));
}

// In one pass: erasing in place would move the rest of the text once per match.
void removeAll(std::string& s, std::string_view what) {
    std::string out;
    out.reserve(s.size());
    size_t from = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, from)) {
        out.append(s, from, at - from);
        from = at + what.size();
    }
    out.append(s, from, std::string::npos);
    s = std::move(out);
}

// The text between the opening markers, empty pieces kept. Each marker's next place is
// remembered and looked for again only once it has been passed, so that a marker the text
// lacks is searched for once, not once per piece.
std::vector<std::string> pieces(const std::string& text) {
    static const std::string_view markers[] = {"<key>", "<string>", "<integer>"};
    size_t next[std::size(markers)];
    for (size_t m = 0; m < std::size(markers); ++m) next[m] = text.find(markers[m]);
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        size_t best = std::string::npos, len = 0;
        for (size_t m = 0; m < std::size(markers); ++m) {
            if (next[m] != std::string::npos && next[m] < from)
                next[m] = text.find(markers[m], from);
            // npos is the largest size_t, so a marker with no place left cannot win, and best
            // stays npos once none is left.
            if (next[m] < best) best = next[m], len = markers[m].size();
        }
        if (best == std::string::npos) break;
        out.push_back(text.substr(from, best - from));
        from = best + len;
    }
    // The text after the last marker is a piece too. "<key>A</key><string>B</string>" gives "",
    // "A</key>" and "B</string>"; the leading empty piece holds no closing tag and is passed over
    // by the reader.
    out.push_back(text.substr(from));
    return out;
}

}  // namespace

std::optional<std::map<std::string, std::string>> readPropertyList(const std::string& text,
                                                                   const std::string& who) {
    std::vector<std::string> keys, values;
    for (std::string piece : pieces(text)) {
        if (piece.find("</key>") != std::string::npos) {
            std::string key = piece;
            removeAll(key, "</key>");
            keys.push_back(trim(key));
        }
        bool isString = piece.find("</string>") != std::string::npos;
        if (!isString && piece.find("</integer>") == std::string::npos) continue;
        // The last value also carries the end of the document, so removing its own closing tag
        // would not be enough: "5</integer></dict>" is cut at the first "</" and leaves "5".
        if (piece.find("</dict>") != std::string::npos) {
            size_t end = piece.find("</");
            if (end == 0) continue;
            values.push_back(trim(std::string_view(piece).substr(0, end)));
        } else {
            removeAll(piece, "</string>");
            removeAll(piece, "</integer>");
            values.push_back(trim(piece));
        }
    }
    // Only a surplus of keys is refused. Surplus values are ignored, since the pairing loop runs
    // over the keys, and text with neither gives an empty map rather than none, so callers still
    // have to look for their entry.
    if (keys.size() > values.size()) {
        nw::Log::error(who + ": property list has " + std::to_string(keys.size()) + " keys but " +
                       std::to_string(values.size()) + " values; nothing stored");
        return std::nullopt;
    }
    std::map<std::string, std::string> entries;
    for (size_t i = 0; i < keys.size(); ++i) {
        // emplace keeps the first value and reports false for a key already present, which is how
        // a repeat is noticed.
        if (!entries.emplace(keys[i], values[i]).second) {
            nw::Log::error(who + ": property list repeats a key; nothing stored");
            return std::nullopt;
        }
    }
    return entries;
}

nw::WebRequest requestPropertyList(const std::string& url) {
    nw::WebOptions bounded = nw::webDefaults();
    bounded.maxBytes = kMaxPropertyListBytes;
    return nw::WebRequest::get(url, bounded);
}

std::optional<PropertyEntries> downloadedPropertyList(const nw::WebRequest& www,
                                                      const std::string& who) {
    if (!www.error().empty()) {
        nw::Log::error(who + ": download error: " + www.error());
        return std::nullopt;
    }
    return readPropertyList(www.text(), who);
}

}  // namespace game
