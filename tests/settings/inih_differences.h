// Where Debian's inih and our reader may part ways by design: the listed
// differences of the stated format, told from one line piece. Shared by the
// comparison test and the comparison fuzzer.
#pragma once

#include <string>
#include <vector>

namespace inih_differences {

// The pieces of a file as fgets with a 200-byte buffer takes them, each cut
// at its first NUL as a C string is, the byte-order mark left off the first.
inline std::vector<std::string> pieces(const std::string& text) {
    std::vector<std::string> result;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = at;
        while (end - at < 199 && end < text.size()) {
            if (text[end++] == '\n') break;
        }
        std::string piece = text.substr(at, end - at);
        if (at == 0 && piece.compare(0, 3, "\xEF\xBB\xBF") == 0) piece.erase(0, 3);
        result.push_back(piece.substr(0, piece.find('\0')));
        at = end;
    }
    return result;
}

inline bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline std::string stripped(const std::string& piece) {
    std::size_t begin = 0, end = piece.size();
    while (begin < end && isSpace(piece[begin])) ++begin;
    while (end > begin && isSpace(piece[end - 1])) --end;
    return piece.substr(begin, end - begin);
}

// Whether a piece could show one of the listed differences, judged loosely
// (the piece is passed over whatever the line turns out to be):
//   an empty key (one that inih would see as empty), which the format lets an
//   indented line continue and inih does not;
//   a key line with ':' before its first '=' ahead of any comment;
//   a header with " ;" inside its brackets.
// Numbers beyond 32 bits are compared clamped; a long key continued by an
// indented line and a folder in place of the file cannot touch the keys asked.
inline bool mayShowADifference(const std::string& piece) {
    const std::string text = stripped(piece);
    if (text.empty()) return false;
    if (text[0] == '=' || text[0] == ':') return true;
    std::size_t comment = std::string::npos;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == ';' && isSpace(text[i - 1])) {
            comment = i;
            break;
        }
    }
    const std::size_t equals = text.substr(0, comment).find('=');
    if (equals != std::string::npos && text.substr(0, equals).find(':') != std::string::npos) return true;
    if (text[0] == '[') {
        const std::size_t close = text.find(']');
        if (close != std::string::npos && comment != std::string::npos && comment < close) return true;
    }
    return false;
}

}  // namespace inih_differences
