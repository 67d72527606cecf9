// The version resource of the built Valtrane.asi, read back as Windows reads
// it for the file's Properties (GetFileVersionInfo, VerQueryValue): the
// fixed numbers and the strings of the translation the file names, against
// the project's version (VALTRANE_EXPECTED_VERSION_*, from CMakeLists.txt).
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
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
    CHECK(checkText(stringValue(info, table, L"ProductVersion"), VALTRANE_EXPECTED_VERSION_TEXT,
                    "ProductVersion"));
    CHECK(checkText(stringValue(info, table, L"FileVersion"), VALTRANE_EXPECTED_VERSION_TEXT, "FileVersion"));
    CHECK(checkText(stringValue(info, table, L"FileDescription"),
                    "Valtrane, an on-screen menu for GTA V (Script Hook V plugin)", "FileDescription"));
    CHECK(checkText(stringValue(info, table, L"OriginalFilename"), "Valtrane.asi", "OriginalFilename"));
}

}  // namespace

int main() {
    run();
    return windows_test::finish();
}
