// The version resource of the built Valtrane.asi, read back as Windows reads
// it for the file's Properties (GetFileVersionInfo, VerQueryValue): the
// fixed numbers and the strings of the translation the file names, against
// the project's version (VALTRANE_EXPECTED_VERSION_*, from CMakeLists.txt)
// and, in the product version, the commit it was built from. The PE header's
// and the export table's time stamps are the source's time, not the link's.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/windows/check.h"

namespace {

// Valtrane.asi beside this program, as the build lays them out.
std::wstring pluginPath() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + L"Valtrane.asi";
}

// A string of the resource, without the terminator a resource compiler may or
// may not store; "(missing)" when the resource has no such value.
std::string stringValue(std::vector<unsigned char>& info, const wchar_t* table, const wchar_t* name) {
    const std::wstring query = std::wstring(L"\\StringFileInfo\\") + table + L"\\" + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), query.c_str(), &value, &length) || value == nullptr) return "(missing)";
    std::wstring text(static_cast<const wchar_t*>(value), length);
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    std::string narrow;
    for (const wchar_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
    return narrow;
}

bool checkText(const std::string& actual, const char* expected, const char* name) {
    const bool same = actual == expected;
    if (!same) std::printf("%s: \"%s\", expected \"%s\"\n", name, actual.c_str(), expected);
    return same;
}

void run() {
    const std::wstring path = pluginPath();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    if (!CHECK(size != 0)) return;
    std::vector<unsigned char> info(size);
    if (!CHECK(GetFileVersionInfoW(path.c_str(), 0, size, info.data()))) return;

    // The fixed part: both versions as major.minor.patch.tweak, a DLL.
    void* fixedValue = nullptr;
    UINT fixedLength = 0;
    if (!CHECK(VerQueryValueW(info.data(), L"\\", &fixedValue, &fixedLength))) return;
    if (!CHECK(fixedLength >= sizeof(VS_FIXEDFILEINFO))) return;
    const VS_FIXEDFILEINFO& fixed = *static_cast<const VS_FIXEDFILEINFO*>(fixedValue);
    constexpr DWORD versionHigh = (VALTRANE_EXPECTED_VERSION_MAJOR << 16) | VALTRANE_EXPECTED_VERSION_MINOR;
    constexpr DWORD versionLow = (VALTRANE_EXPECTED_VERSION_PATCH << 16) | VALTRANE_EXPECTED_VERSION_TWEAK;
    CHECK(fixed.dwSignature == 0xFEEF04BDu);
    CHECK(fixed.dwFileVersionMS == versionHigh);
    CHECK(fixed.dwFileVersionLS == versionLow);
    CHECK(fixed.dwProductVersionMS == versionHigh);
    CHECK(fixed.dwProductVersionLS == versionLow);
    CHECK(fixed.dwFileType == VFT_DLL);
    CHECK(fixed.dwFileOS == VOS_NT_WINDOWS32);

    // The strings, from the table of the first translation the file lists:
    // US English in Unicode.
    struct Translation {
        WORD language;
        WORD codePage;
    };
    void* translations = nullptr;
    UINT translationsLength = 0;
    if (!CHECK(
            VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", &translations, &translationsLength)))
        return;
    if (!CHECK(translationsLength >= sizeof(Translation))) return;
    const Translation first = *static_cast<const Translation*>(translations);
    CHECK(first.language == 0x0409);
    CHECK(first.codePage == 1200);
    wchar_t table[9];
    std::swprintf(table, 9, L"%04x%04x", first.language, first.codePage);

    CHECK(checkText(stringValue(info, table, L"ProductName"), "Valtrane", "ProductName"));
    // "1.1.0+g1a2b3c4": the version, then the commit (or "+unknown" for a
    // build that could not tell).
    const std::string productVersion = stringValue(info, table, L"ProductVersion");
    CHECK(checkText(productVersion, VALTRANE_EXPECTED_PRODUCT_VERSION_TEXT, "ProductVersion"));
    CHECK(productVersion.rfind(VALTRANE_EXPECTED_VERSION_TEXT "+", 0) == 0);
    CHECK(checkText(stringValue(info, table, L"FileVersion"), VALTRANE_EXPECTED_VERSION_TEXT, "FileVersion"));
    CHECK(checkText(stringValue(info, table, L"FileDescription"),
                    "Valtrane, an on-screen menu for GTA V (Script Hook V plugin)", "FileDescription"));
    CHECK(checkText(stringValue(info, table, L"OriginalFilename"), "Valtrane.asi", "OriginalFilename"));
}

std::uint32_t littleEndian32(const std::vector<unsigned char>& bytes, std::size_t at) {
    if (at + 4 > bytes.size()) return 0;
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The file's time stamps as the linker wrote them: the COFF header's
// TimeDateStamp (after "PE\0\0" and Machine, NumberOfSections) and the
// export directory's, found through the data directory and the section table.
void checkTimeStamps() {
    std::vector<unsigned char> bytes;
    if (std::FILE* file = _wfopen(pluginPath().c_str(), L"rb")) {
        unsigned char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
            bytes.insert(bytes.end(), buffer, buffer + got);
        }
        std::fclose(file);
    }
    if (!CHECK(bytes.size() > 0x40)) return;
    const std::size_t pe = littleEndian32(bytes, 0x3c);
    if (!CHECK(pe + 24 + 112 + 16 <= bytes.size() && std::memcmp(&bytes[pe], "PE\0\0", 4) == 0)) return;
    const std::uint32_t headerStamp = littleEndian32(bytes, pe + 8);
    if (headerStamp != VALTRANE_EXPECTED_TIME_STAMP) {
        std::printf("PE header time stamp %u, expected %u (the source's time)\n", headerStamp,
                    VALTRANE_EXPECTED_TIME_STAMP);
    }
    CHECK(headerStamp == VALTRANE_EXPECTED_TIME_STAMP);

    // PE32+: the optional header's data directories start 112 bytes in; the
    // first is the export directory (RVA, size).
    const std::size_t optional = pe + 24;
    const std::size_t optionalSize = bytes[pe + 20] | bytes[pe + 21] << 8;
    const std::size_t sections = bytes[pe + 6] | bytes[pe + 7] << 8;
    const std::uint32_t exportRva = littleEndian32(bytes, optional + 112);
    if (exportRva == 0) return;  // no export directory, no second stamp
    for (std::size_t i = 0; i < sections; ++i) {
        const std::size_t header = optional + optionalSize + i * 40;
        if (!CHECK(header + 40 <= bytes.size())) return;
        const std::uint32_t virtualAddress = littleEndian32(bytes, header + 12);
        const std::uint32_t rawSize = littleEndian32(bytes, header + 16);
        const std::uint32_t rawOffset = littleEndian32(bytes, header + 20);
        if (exportRva < virtualAddress || exportRva >= virtualAddress + rawSize) continue;
        const std::uint32_t exportStamp = littleEndian32(bytes, rawOffset + (exportRva - virtualAddress) + 4);
        if (exportStamp != VALTRANE_EXPECTED_TIME_STAMP) {
            std::printf("export table time stamp %u, expected %u (the source's time)\n", exportStamp,
                        VALTRANE_EXPECTED_TIME_STAMP);
        }
        CHECK(exportStamp == VALTRANE_EXPECTED_TIME_STAMP);
        return;
    }
    CHECK(false && "the export directory lies in no section");
}

}  // namespace

int main() {
    run();
    checkTimeStamps();
    return windows_test::finish();
}
