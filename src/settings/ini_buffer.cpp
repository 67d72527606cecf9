// The reader over bytes in memory: a recording's copy of Valtrane.ini, and the
// tests' and the fuzzers' inputs, which no file system should hold.
#include "settings/ini_reader.h"

namespace {

struct Bytes {
    const char* data;
    std::size_t size;
    std::size_t at;
};

// A piece ends after a '\n' or at 199 bytes, as fgets cuts it; a NUL is a
// byte like any other here, and ends the piece's text for the parser.
bool nextBufferPiece(void* source, char* line) {
    Bytes& bytes = *static_cast<Bytes*>(source);
    if (bytes.at >= bytes.size) return false;
    std::size_t length = 0;
    while (length < static_cast<std::size_t>(iniLineBufferSize) - 1 && bytes.at < bytes.size) {
        const char c = bytes.data[bytes.at++];
        line[length++] = c;
        if (c == '\n') break;
    }
    line[length] = '\0';
    return true;
}

}  // namespace

int iniParseBuffer(const char* data, std::size_t size, const IniKey* keys, std::size_t keyCount,
                   IniValue* values, IniEvents events) {
    Bytes bytes{data, size, 0};
    return iniParsePieces(nextBufferPiece, &bytes, keys, keyCount, values, events);
}

IniReader::IniReader(const char* data, std::size_t size, const IniKey* keys, std::size_t keyCount,
                     IniEvents events)
    : keys_(keys),
      keyCount_(keyCount < iniMaxKeys ? keyCount : iniMaxKeys),
      error_(iniParseBuffer(data, size, keys, keyCount, values_, events)) {}
