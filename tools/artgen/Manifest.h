/*
 * Turns manifest text into checked entries in two passes. readManifest takes each line through
 * splitTokens and then parseEntry, which picks a branch by the first token and uses the small
 * parsers for numbers, colours and key=value pairs. Once every file has been read, a second pass
 * checks that each particle definition refers to a known picture. Failures travel as text in an
 * error string, get their file and line prefixed in readManifest, and collect in the caller's
 * list. A Manifest is returned only if that list is empty at the end.
 */
#pragma once
// The resource pack's manifest: one entry a line, in the text files of assets/manifest/.
// Header-only, so that the generator and the pack's test read the files the same way.
//
//   png   <file> <width> <height> <colour> <shape> "<label>" [key=value ...]
//   mp3   <file> tone <frequency Hz> <seconds>
//   mp3   <file> loop-tune <seconds>
//   plist <file> <particle picture> [plistKey=number ...]
//
// Tokens are separated by blanks; a token in double quotes may hold blanks ("Clean Stars.plist").
// A line whose first non-blank character is '#' is a comment (colours also start with '#', so
// there are no trailing comments). Colours are #rrggbb or #rrggbbaa.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace artgen {

// Channels run from 0 to 1, not 0 to 255; the default is opaque black.
struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};

enum class Kind { Png, Mp3, Plist };

// One struct serves all three kinds: parseEntry fills the group of fields that belongs to kind and
// leaves the others at their defaults, so check kind before reading them.
struct Entry {
    Kind kind = Kind::Png;
    std::string file;
    std::string where;   // "<manifest>:<line>", for messages

    // png
    int width = 0;
    int height = 0;
    Colour colour;
    std::string shape;
    std::string label;
    // Values stay as raw text because some are numbers and others lists such as "10,20,30,40".
    // Keys are not checked while parsing, and a repeated key keeps its last value.
    std::map<std::string, std::string> attributes;

    // mp3
    bool loopTune = false;
    // Set for a tone only; a loop tune leaves it at 0.
    double frequency = 0;
    double seconds = 0;

    // plist
    std::string texture;
    std::map<std::string, double> emitter;

    // The fallback applies only when the key is absent. Text that is present goes through strtod,
    // which reads the leading number and gives 0 if there is none.
    double number(const std::string& key, double fallback) const {
        auto it = attributes.find(key);
        return it == attributes.end() ? fallback : std::strtod(it->second.c_str(), nullptr);
    }
};

namespace detail {

inline bool splitTokens(const std::string& line, std::vector<std::string>& out, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        // Carriage return counts as a blank, so files with Windows line endings give the same
        // tokens.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string token;
        // A token that opens with a quote ends at the closing one. An empty pair of quotes still
        // yields an empty token, which is how a picture gets no label.
        if (line[i] == '"') {
            std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                error = "unclosed quote";
                return false;
            }
            token = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                // The quotes are dropped and the token goes on after them: key="a b" becomes the
                // single token key=a b.
                if (line[i] == '"') {   // key="quoted value"
                    std::size_t end = line.find('"', i + 1);
                    if (end == std::string::npos) {
                        error = "unclosed quote";
                        return false;
                    }
                    token += line.substr(i + 1, end - i - 1);
                    i = end + 1;
                } else {
                    token += line[i++];
                }
            }
        }
        out.push_back(token);
    }
    return true;
}

// The whole string must be a number: "12" passes, while "12px" stops strtod at 'p' and is refused.
// out is written even on failure, so use it only after a true result.
inline bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

// Reads two hex digits per channel and divides by 255: #ff8000 gives r = 1, g = 128/255 (about
// 0.5), b = 0. A failure part way leaves the earlier channels changed.
inline bool parseColour(const std::string& s, Colour& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    auto byte = [&](std::size_t at, double& channel) {
        char* end = nullptr;
        std::string hex = s.substr(at, 2);
        long v = std::strtol(hex.c_str(), &end, 16);
        if (!end || *end != '\0') return false;
        channel = static_cast<double>(v) / 255.0;
        return true;
    };
    if (!byte(1, out.r) || !byte(3, out.g) || !byte(5, out.b)) return false;
    // Six-digit colours are opaque; with eight digits the last pair replaces this value.
    out.a = 1.0;
    return s.size() == 9 ? byte(7, out.a) : true;
}

inline bool endsWith(const std::string& s, const std::string& tail) {
    // The size test must come first, since the unsigned subtraction would wrap for a string
    // shorter than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Splits at the first '=', so "a=b=c" gives key "a" and value "b=c". An empty key is refused, an
// empty value is allowed.
inline bool splitKeyValue(const std::string& token, std::string& key, std::string& value) {
    std::size_t eq = token.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    key = token.substr(0, eq);
    value = token.substr(eq + 1);
    return true;
}

// Fills e as it goes, so after a false result e may be half filled and must be dropped, as
// readManifest does.
inline bool parseEntry(const std::vector<std::string>& t, Entry& e, std::string& error) {
    if (t.size() < 2) {
        error = "an entry needs a kind and a file name";
        return false;
    }
    e.file = t[1];
    if (e.file.empty() || e.file.find('/') != std::string::npos) {
        error = "file names are bare names";
        return false;
    }
    double n = 0;
    if (t[0] == "png") {
        e.kind = Kind::Png;
        if (!endsWith(e.file, ".png")) {
            error = "a png entry names a .png file";
            return false;
        }
        if (t.size() < 7) {
            error = "png <file> <width> <height> <colour> <shape> \"<label>\"";
            return false;
        }
        // The comparison with the truncated value refuses fractions: 64.5 becomes 64 and differs.
        if (!parseNumber(t[2], n) || n < 1 || n > 4096 || n != static_cast<int>(n)) {
            error = "bad width";
            return false;
        }
        e.width = static_cast<int>(n);
        if (!parseNumber(t[3], n) || n < 1 || n > 4096 || n != static_cast<int>(n)) {
            error = "bad height";
            return false;
        }
        e.height = static_cast<int>(n);
        if (!parseColour(t[4], e.colour)) {
            error = "bad colour '" + t[4] + "'";
            return false;
        }
        e.shape = t[5];
        e.label = t[6];
        for (std::size_t i = 7; i < t.size(); ++i) {
            std::string key, value;
            if (!splitKeyValue(t[i], key, value)) {
                error = "expected key=value, got '" + t[i] + "'";
                return false;
            }
            e.attributes[key] = value;
        }
        return true;
    }
    if (t[0] == "mp3") {
        e.kind = Kind::Mp3;
        if (!endsWith(e.file, ".mp3")) {
            error = "an mp3 entry names a .mp3 file";
            return false;
        }
        // The token count must match exactly; a tone line with an extra token falls through to the
        // usage message below.
        if (t.size() == 5 && t[2] == "tone") {
            if (!parseNumber(t[3], e.frequency) || e.frequency < 20 || e.frequency > 15000) {
                error = "bad frequency";
                return false;
            }
            if (!parseNumber(t[4], e.seconds) || e.seconds <= 0 || e.seconds > 10) {
                error = "bad length";
                return false;
            }
            return true;
        }
        if (t.size() == 4 && t[2] == "loop-tune") {
            e.loopTune = true;
            if (!parseNumber(t[3], e.seconds) || e.seconds < 1 || e.seconds > 60) {
                error = "bad length";
                return false;
            }
            return true;
        }
        error = "mp3 <file> tone <Hz> <seconds> | mp3 <file> loop-tune <seconds>";
        return false;
    }
    if (t[0] == "plist") {
        e.kind = Kind::Plist;
        if (!endsWith(e.file, ".plist")) {
            error = "a plist entry names a .plist file";
            return false;
        }
        if (t.size() < 3 || !endsWith(t[2], ".png")) {
            error = "plist <file> <particle picture .png> [key=number ...]";
            return false;
        }
        e.texture = t[2];
        // Unlike png attributes, these values are converted here, so a bad number is reported with
        // its line.
        for (std::size_t i = 3; i < t.size(); ++i) {
            std::string key, value;
            if (!splitKeyValue(t[i], key, value) || !parseNumber(value, n)) {
                error = "expected key=number, got '" + t[i] + "'";
                return false;
            }
            e.emitter[key] = n;
        }
        return true;
    }
    error = "unknown kind '" + t[0] + "' (png, mp3 or plist)";
    return false;
}

}   // namespace detail

struct Manifest {
    std::vector<Entry> entries;

    // Returns null for an unknown name. The pointer refers into entries, so adding an entry may
    // invalidate it.
    const Entry* find(const std::string& file) const {
        for (const auto& e : entries)
            if (e.file == file) return &e;
        return nullptr;
    }
};

// Reads the given manifest files in order. Any malformed line, a duplicate file name, or a
// particle definition whose picture is not in the manifest is an error (all are reported).
inline std::optional<Manifest> readManifest(const std::vector<std::string>& paths, std::vector<std::string>& errors) {
    Manifest m;
    // Shared by all the files, so a name repeated in a second manifest is caught too.
    std::set<std::string> seen;
    for (const auto& path : paths) {
        std::ifstream in(path);
        if (!in) {
            errors.push_back(path + ": cannot be read");
            continue;
        }
        // Without a slash, npos + 1 wraps to 0 and the whole path is kept.
        std::string shortName = path.substr(path.find_last_of('/') + 1);
        std::string line;
        int lineNo = 0;
        while (std::getline(in, line)) {
            ++lineNo;
            std::size_t first = line.find_first_not_of(" \t\r");
            if (first == std::string::npos || line[first] == '#') continue;
            std::string where = shortName + ":" + std::to_string(lineNo);
            std::vector<std::string> tokens;
            std::string error;
            Entry e;
            if (!detail::splitTokens(line, tokens, error) || !detail::parseEntry(tokens, e, error)) {
                errors.push_back(where + ": ");
                errors.back() += error;
                continue;
            }
            e.where = where;
            // Names are recorded only after a line parses, so a malformed line does not make a
            // later good one a duplicate.
            if (!seen.insert(e.file).second) {
                errors.push_back(where + ": '" + e.file + "' is listed twice");
                continue;
            }
            m.entries.push_back(std::move(e));
        }
    }
    // Runs after all files are read, so a plist line may come before its picture or sit in another
    // manifest.
    for (const auto& e : m.entries) {
        if (e.kind != Kind::Plist) continue;
        const Entry* tex = m.find(e.texture);
        if (!tex || tex->kind != Kind::Png)
            errors.push_back(e.where + ": particle picture '" + e.texture + "' is not a png of the manifest");
    }
    // errors is never cleared here, so messages already in it on entry also make the result empty.
    if (!errors.empty()) return std::nullopt;
    return m;
}

}   // namespace artgen
