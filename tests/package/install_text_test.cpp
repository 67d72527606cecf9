// INSTALL.txt, the text a player reads in the zip, names the menu's entries as
// the entry table has them, in its order, and holds the settings table's
// facts: a row per setting (name, default), each default as the plugin
// shows it (a key's name and code, a pad button's name, a switch's number),
// no setting name the table does not hold, and every name a key or pad
// button may be written by. It also tells how to check the files against
// SHA256SUMS on Windows, which commit the file names, and that Valtrane runs
// in Story Mode only. Doctored copies of the text show each check fire.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "menu/menu_entries.h"
#include "settings/settings.h"
#include "tests/support/test_paths.h"

namespace {

std::string installText() {
    std::ifstream file(VALTRANE_INSTALL_TEXT, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The default as a row shows it: "F3 (114)", "RB", "1".
std::string shownDefault(const SettingInfo& setting) {
    const std::int32_t value = Settings{}.*setting.member;
    const char* name = setting.nameOf(static_cast<std::uint32_t>(value));
    if (setting.nameOf == keyNameOf) return std::string(name) + " (" + std::to_string(value) + ")";
    if (setting.nameOf == padButtonNameOf) return name;
    return std::to_string(value);
}

const SettingInfo* settingNamed(const std::string& name) {
    for (const SettingInfo& setting : settingTable) {
        if (name == setting.name) return &setting;
    }
    return nullptr;
}

// The words of a text, and the names its ranges stand for: "F1 ... F24"
// holds F1 to F24, "A ... Z" every single letter.
std::set<std::string> namesIn(const std::string& text) {
    std::set<std::string> names;
    const std::regex word(R"([A-Za-z0-9_]+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it) {
        names.insert(it->str());
    }
    const std::regex range(R"(\b([A-Z]+)(\d*) \.\.\. ([A-Z]+)(\d*)\b)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), range); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        if (m[2].length() == 0 && m[1].length() == 1 && m[3].length() == 1) {
            for (char c = m[1].str()[0]; c <= m[3].str()[0]; ++c) names.insert(std::string(1, c));
        } else if (m[1] == m[3] && m[2].length() > 0 && m[4].length() > 0) {
            for (int n = std::stoi(m[2]); n <= std::stoi(m[4]); ++n)
                names.insert(m[1].str() + std::to_string(n));
        }
    }
    return names;
}

// What a player must be told besides the settings, each in these words.
const char* const toldPhrases[] = {
    // How to check a file on Windows, and what against.
    "the file's line in SHA256SUMS",
    "certutil -hashfile Valtrane.asi SHA256",
    "Get-FileHash Valtrane.asi -Algorithm SHA256",
    // The version in the file's properties, filled in by the build, and what
    // it names.
    "Product version reads @VALTRANE_PRODUCT_VERSION@",
    "the commit of Valtrane's source",
    // Where it runs at all.
    "Valtrane runs in Story Mode only",
    "Script Hook V does not run scripts in GTA Online",
};

// The text with its line breaks and following indents as single spaces, so a
// phrase is found wherever the lines of the text break it.
std::string flowed(const std::string& text) {
    return std::regex_replace(text, std::regex(R"(\r?\n *)"), " ");
}

// The entries as the opening sentence names them: each caption without its
// "[On/Off]", in the table's order.
std::string entriesSentence() {
    std::string sentence;
    for (const MenuEntry& entry : menuEntries) {
        const std::string caption = entry.caption;
        if (!sentence.empty()) sentence += ", ";
        sentence += caption.substr(0, caption.find(" ["));
    }
    return sentence;
}

// What the text gets wrong, one line each; none for a true text.
std::vector<std::string> problemsOf(const std::string& text) {
    std::vector<std::string> problems;
    const std::string flowing = flowed(text);
    std::smatch entries;
    if (!std::regex_search(flowing, entries, std::regex(R"(opened and closed with F3: ([^.]*)\.)"))) {
        problems.push_back("does not name the menu's entries");
    } else if (entries[1] != entriesSentence()) {
        problems.push_back("names the entries " + std::string(entries[1]) + ", not " + entriesSentence());
    }
    for (const char* phrase : toldPhrases) {
        const std::string wanted = flowed(phrase);
        if (flowing.find(wanted) == std::string::npos) problems.push_back("does not say: " + wanted);
    }
    // A setting's row: two spaces, its name (record, keyOpenMenu), two or more
    // spaces, its default.
    const std::regex row(R"(^  ([a-z]+(?:[A-Z][A-Za-z_]*)?) {2,}(\S+(?: \(\d+\))?)(?: {2,}.*)?\r?$)");
    std::set<std::string> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, row)) continue;
        const std::string name = match[1];
        const SettingInfo* setting = settingNamed(name);
        if (setting == nullptr) continue;  // told below, as any unknown name
        if (!rows.insert(name).second) problems.push_back("a second row for " + name);
        if (match[2] != shownDefault(*setting)) {
            problems.push_back(name + " shows the default " + std::string(match[2]) + ", not " +
                               shownDefault(*setting));
        }
    }
    for (const SettingInfo& setting : settingTable) {
        if (rows.count(setting.name) == 0) problems.push_back("no row for " + std::string(setting.name));
    }
    // Every setting-like name (keyOpenMenu, padM_UP, instructionalButtons).
    const std::regex settingLike(R"(\b[a-z]+[A-Z][A-Za-z_]*\b)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), settingLike); it != std::sregex_iterator();
         ++it) {
        if (settingNamed(it->str()) == nullptr) problems.push_back("no setting is named " + it->str());
    }
    const std::set<std::string> names = namesIn(text);
    for (const KeyName& key : keyNames) {
        if (names.count(key.name) == 0)
            problems.push_back("the key name " + std::string(key.name) + " is missing");
    }
    for (const PadButtonName& button : padButtonNames) {
        if (names.count(button.name) == 0) {
            problems.push_back("the pad button " + std::string(button.name) + " is missing");
        }
    }
    return problems;
}

TEST(InstallText, HoldsTheSettingsTablesFacts) {
    const std::string text = installText();
    ASSERT_FALSE(text.empty()) << VALTRANE_INSTALL_TEXT;
    const std::vector<std::string> problems = problemsOf(text);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

struct Doctored {
    const char* name;
    const char* from;     // a piece of the true text...
    const char* to;       // ...and what the doctored copy holds instead
    const char* problem;  // how the problem it causes starts
};

void PrintTo(const Doctored& c, std::ostream* out) { *out << c.name; }

class DoctoredInstallText : public ::testing::TestWithParam<Doctored> {};

TEST_P(DoctoredInstallText, IsCaught) {
    std::string text = installText();
    const std::size_t at = text.find(GetParam().from);
    ASSERT_NE(at, std::string::npos) << GetParam().from;
    text.replace(at, std::strlen(GetParam().from), GetParam().to);
    const std::vector<std::string> problems = problemsOf(text);
    bool found = false;
    for (const std::string& problem : problems) found = found || problem.rfind(GetParam().problem, 0) == 0;
    EXPECT_TRUE(found) << ::testing::PrintToString(problems);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoctoredInstallText,
    ::testing::Values(
        Doctored{"AnEntryLeftOut", "Drift Mode, Fix Car, Car God", "Drift Mode, Car God",
                 "names the entries Drift Mode, Car God Mode, Teleport to Docks,"},
        Doctored{"NoEntries", "with F3: Drift Mode,", "with F3 and Drift Mode,",
                 "does not name the menu's entries"},
        Doctored{"AnotherDefaultKey", "keyOpenMenu        F3 (114) ", "keyOpenMenu        F4 (115) ",
                 "keyOpenMenu shows the default F4 (115), not F3 (114)"},
        Doctored{"AKeyWithoutItsCode", "keyDrift           SHIFT (16)", "keyDrift           SHIFT     ",
                 "keyDrift shows the default SHIFT, not SHIFT (16)"},
        Doctored{"AnotherDefaultPadButton", "padM_SELECT        A ", "padM_SELECT        X ",
                 "padM_SELECT shows the default X, not A"},
        Doctored{"AnotherSwitch", "instructionalButtons  1 ", "instructionalButtons  0 ",
                 "instructionalButtons shows the default 0, not 1"},
        Doctored{"ARowLeftOut", "  padDrift           X                drift while held\n", "",
                 "no row for padDrift"},
        Doctored{"ARowTwice", "  keyM_UP  ", "  keyM_DOWN          NUMPAD2 (98)     move down\n  keyM_UP  ",
                 "a second row for keyM_DOWN"},
        Doctored{"ASettingTheTableDoesNotHold", "set keyOpenMenu to a key no other",
                 "set keyOpenMneu to a key no other", "no setting is named keyOpenMneu"},
        Doctored{"AKeyNameLeftOut", "DELETE or DEL,", "DELETE,", "the key name DEL is missing"},
        Doctored{"ARangeCutShort", "F1 ... F24", "F1 ... F12", "the key name F13 is missing"},
        Doctored{"APadButtonLeftOut", "L3, R3, BACK, START", "L3, BACK, START",
                 "the pad button R3 is missing"},
        Doctored{"NoCertutil", "certutil -hashfile Valtrane.asi SHA256", "certutil Valtrane.asi",
                 "does not say: certutil -hashfile Valtrane.asi SHA256"},
        Doctored{"NoPowerShell", "Get-FileHash Valtrane.asi -Algorithm SHA256", "Get-FileHash Valtrane.asi",
                 "does not say: Get-FileHash Valtrane.asi -Algorithm SHA256"},
        Doctored{"NoChecksumFile", "line in SHA256SUMS", "line in the checksums",
                 "does not say: the file's line in SHA256SUMS"},
        Doctored{"NoProductVersion", "reads @VALTRANE_PRODUCT_VERSION@", "reads the version",
                 "does not say: Product version reads @VALTRANE_PRODUCT_VERSION@"},
        Doctored{"NoStoryMode", "Valtrane runs in Story Mode only", "Valtrane runs anywhere",
                 "does not say: Valtrane runs in Story Mode only"},
        Doctored{"NoGtaOnline", "GTA Online.", "online play.",
                 "does not say: Script Hook V does not run scripts in GTA Online"}),
    [](const ::testing::TestParamInfo<Doctored>& info) { return std::string(info.param.name); });

}  // namespace
