// The scenario parser's errors: each wrong scenario is refused as a whole,
// with "FILE:LINE: message" naming the first wrong line. And, written right,
// what each form leaves in its command, keys included.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "sim/scenario/scenario.h"
#include "tests/support/test_paths.h"

namespace {

// One refused scenario: the name used for the test, the scenario text, and the expected error
// without the file path.
struct ErrorCase {
    const char* name;
    const char* text;
    const char* error;  // after "case.scn:"; CASES stands for the cases folder
};

// Names the case in test listings (rather than its bytes).
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// Scenario texts are read as if from cases/case.scn, so ini-file paths are
// looked up in the cases folder.
const std::string casePath = std::string(VALTRANE_SCENARIO_CASES) + "/case.scn";

const ErrorCase errorCases[] = {
    {"UnknownCommand", "frames 1\nfly away\n", "2: unknown command 'fly'"},
    {"UnknownCommandAfterComments", "# a comment\n\n   # another\nteleport\n",
     "4: unknown command 'teleport'"},
    {"CommandNamesAreCaseSensitive", "Frames 1\n", "1: unknown command 'Frames'"},
    {"BadKeyName", "press F25\n", "1: unknown key 'F25'"},
    {"BadKeyNameInHold", "hold NUMPAD10 100\n", "1: unknown key 'NUMPAD10'"},
    {"KeyCodeBeyond32Bits", "tap 4294967296\n", "1: unknown key '4294967296'"},
    {"KeyWithoutDuration", "hold NUMPAD2\n", "1: usage: hold KEY MS"},
    {"DurationNotANumber", "hold NUMPAD2 long\n", "1: usage: hold KEY MS"},
    {"SetUpAfterFirstFrame", "frames 1\nscreen 800 600\n",
     "2: 'screen' is set-up and must come before the first frame"},
    {"SetUpAfterInput", "tap F3\nin-vehicle\n",
     "2: 'in-vehicle' is set-up and must come before the first frame"},
    {"IniAfterWait", "ini [Keyboard]\nwait 10\nini keyDrift=17\n",
     "3: 'ini' is set-up and must come before the first frame"},
    {"VehicleLimitAfterWorldChange", "damage\nvehicle-limit 1\n",
     "2: 'vehicle-limit' is set-up and must come before the first frame"},
    {"MissingIniFile", "ini-file no-such.ini\n", "1: cannot read ini file 'CASES/no-such.ini'"},
    {"UnterminatedQuote", "expect notify \"Futo Spawned\n", "1: unterminated quoted text"},
    {"UnterminatedQuoteAfterEscape", "expect selected \"Fix Car\\\"\n", "1: unterminated quoted text"},
    {"UnknownExpectation", "expect colour red\n",
     "1: unknown expectation 'colour' (notify, no-notify, menu, selected, vehicle, on-foot, "
     "in-vehicle, position, vehicles)"},
    {"ExpectNotifyUnquoted", "expect notify Futo\n", "1: usage: expect notify \"TEXT\""},
    {"ExpectSelectedUnquoted", "expect selected Fix\n", "1: usage: expect selected \"CAPTION\""},
    {"ExpectMenuBadState", "expect menu opened\n", "1: usage: expect menu open|closed"},
    {"ExpectNoNotifyWithText", "expect no-notify \"x\"\n", "1: usage: expect no-notify"},
    {"ExpectOnFootWithWord", "expect on-foot now\n", "1: usage: expect on-foot"},
    {"ExpectVehicleUnknownField", "expect vehicle colur 1\n",
     "1: usage: expect vehicle FIELD VALUE (fields: model, plate, colour, grip, invincible, "
     "proofs, tyres-can-burst, wheels-can-break, can-be-visibly-damaged, damaged, driver, "
     "on-ground, engine-health, driveable)"},
    {"ExpectPositionTwoNumbers", "expect position 1 2\n", "1: usage: expect position X Y Z"},
    {"ExpectPositionNotANumber", "expect position 1 2 z\n", "1: usage: expect position X Y Z"},
    {"ExpectVehiclesNegative", "expect vehicles -1\n", "1: usage: expect vehicles N"},
    {"ExpectAlone", "expect\n", "1: usage: expect WHAT ..."},
    {"KeyRepeatZeroRate", "key-repeat 500 0\n", "1: usage: key-repeat DELAY RATE | key-repeat off"},
    {"FramesNegative", "frames -1\n", "1: usage: frames N"},
    {"TickBeyond32Bits", "tick 4294967296\n", "1: usage: tick N"},
    {"ScreenshotPath", "screenshot ../x\n", "1: usage: screenshot NAME"},
    {"BadPadButton", "pad-press Z\n",
     "1: unknown pad button 'Z' (A, B, X, Y, LB, RB, LT, RT, L3, R3, BACK, START, DPAD_UP, DPAD_DOWN, "
     "DPAD_LEFT, DPAD_RIGHT)"},
    {"PadButtonAsAControlIndex", "pad-tap 201\n",
     "1: unknown pad button '201' (A, B, X, Y, LB, RB, LT, RT, "
     "L3, R3, BACK, START, DPAD_UP, DPAD_DOWN, DPAD_LEFT, DPAD_RIGHT)"},
    {"PadButtonWrittenWithABlank", "pad-release DPAD UP\n", "1: usage: pad-release BUTTON"},
    {"PadButtonQuoted", "pad-press \"A\"\n", "1: usage: pad-press BUTTON"},
    {"PadButtonMissing", "pad-tap\n", "1: usage: pad-tap BUTTON"},
    {"PadHoldWithoutDuration", "pad-hold RB\n", "1: usage: pad-hold BUTTON MS"},
    {"PadHoldNegative", "pad-hold RB -5\n", "1: usage: pad-hold BUTTON MS"},
    {"SetUpAfterPadInput", "pad-tap A\nscreen 800 600\n",
     "2: 'screen' is set-up and must come before the first frame"},
    {"FirstErrorWins", "fly\npress F13\n", "1: unknown command 'fly'"},
    {"CrLfLineEndings", "frames 1\r\nfly\r\n", "2: unknown command 'fly'"},
};

class ScenarioParserError : public testing::TestWithParam<ErrorCase> {};

TEST_P(ScenarioParserError, RefusesTheScenarioWithFileLineAndMessage) {
    const ErrorCase& c = GetParam();
    sim::Scenario scenario;
    std::string error;
    // Only the refusal and the error text are checked here; what the parser left in scenario is
    // not looked at.
    EXPECT_FALSE(sim::parseScenario(c.text, casePath, scenario, error));
    std::string expected = c.error;
    // Replaces the five letters of CASES with the folder and keeps the slash. For example "1:
    // cannot read ini file 'CASES/no-such.ini'" becomes the folder followed by "/no-such.ini'".
    // Only the first CASES is replaced.
    const std::size_t folder = expected.find("CASES/");
    if (folder != std::string::npos) expected.replace(folder, 5, VALTRANE_SCENARIO_CASES);
    // The error begins with the path exactly as it was given to the parser, then a colon, then the
    // line number.
    EXPECT_EQ(error, casePath + ":" + expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ScenarioParserError, testing::ValuesIn(errorCases),
                         [](const testing::TestParamInfo<ErrorCase>& info) {
                             return std::string(info.param.name);
                         });

// A file that cannot be read has no line to name, so the error is the path followed by ": cannot
// read the scenario file".
TEST(ScenarioParser, MissingScenarioFileNamesTheFile) {
    const std::string path = std::string(VALTRANE_SCENARIO_CASES) + "/no-such.scn";
    sim::Scenario scenario;
    std::string error;
    EXPECT_FALSE(sim::loadScenario(path, scenario, error));
    EXPECT_EQ(error, path + ": cannot read the scenario file");
}

TEST(ScenarioParser, ErrorInAFileNamesItsPathAndLine) {
    const std::string path = std::string(VALTRANE_SCENARIO_CASES) + "/bad-key.scn";
    sim::Scenario scenario;
    std::string error;
    EXPECT_FALSE(sim::loadScenario(path, scenario, error));
    EXPECT_EQ(error, path + ":4: unknown key 'SHIFTY'");
}

// The same commands, written right, are accepted: the table's errors come from
// the one wrong part of each line.
TEST(ScenarioParser, AcceptsTheCommandsWrittenRight) {
    // Nineteen lines, one command each. Trailing comments follow commands, a quoted ini keeps its
    // leading blanks, and tick takes the largest 32-bit value (4294967295), one below the value
    // the error table refuses.
    const std::string text =
        "screen 1920 1080\n"
        "tick 4294967295\n"
        "in-vehicle FUTO\n"
        "ini [Keyboard]   # kept verbatim, comment included\n"
        "ini \"  keyDrift=17\"\n"
        "ini-file present.ini\n"
        "vehicle-limit 1\n"
        "key-repeat off\n"
        "press SHIFT   # a comment\n"
        "hold numpad2 100\n"
        "tap 114\n"
        "frame-ms 33\n"
        "expect notify \"say \\\"hi\\\" # not a comment\"\n"
        "expect menu open\n"
        "expect no-notify\n"
        "expect on-foot\n"
        "expect vehicle proofs 11111111\n"
        "expect position 832 -3108 7\n"
        "expect vehicles 0\n";
    sim::Scenario scenario;
    std::string error;
    ASSERT_TRUE(sim::parseScenario(text, casePath, scenario, error)) << error;
    // Every line is a command and none is a comment-only line, so there are 19 commands and
    // command i comes from line i + 1.
    ASSERT_EQ(scenario.commands.size(), 19u);
    // An unquoted ini line is kept as written to the end of the line, and its # is not taken as a
    // comment.
    EXPECT_EQ(scenario.commands[3].text, "[Keyboard]   # kept verbatim, comment included");
    EXPECT_EQ(scenario.commands[4].text, "  keyDrift=17");
    // Key names ignore letter case, so numpad2 is NUMPAD2, unlike command names, which must match
    // exactly.
    EXPECT_EQ(scenario.commands[9].key, sim::findPhysicalKey("NUMPAD2"));
    // 114 has more than one digit, so it is read as a key code, here the code F3 sends.
    EXPECT_EQ(scenario.commands[10].key, sim::findPhysicalKey("F3"));
    // Inside quotes, \" becomes a quote and # is ordinary text.
    EXPECT_EQ(scenario.commands[12].text, "say \"hi\" # not a comment");
    EXPECT_EQ(scenario.commands[18].line, 19);
}

// What each form leaves in its command for the runner.
TEST(ScenarioParser, EachFormFillsItsCommand) {
    // One line for each form whose filled fields are checked below: in-vehicle without a model,
    // both key-repeat forms, hold, both menu states, a position in float notations, and a vehicle
    // check.
    const std::string text =
        "in-vehicle\n"
        "key-repeat 250 50\n"
        "key-repeat off\n"
        "hold F3 160\n"
        "expect menu open\n"
        "expect menu closed\n"
        "expect position 1.5 -2 3e1\n"
        "expect vehicle plate 12345\n";
    sim::Scenario scenario;
    std::string error;
    ASSERT_TRUE(sim::parseScenario(text, casePath, scenario, error)) << error;
    ASSERT_EQ(scenario.commands.size(), 8u);
    const auto& c = scenario.commands;
    EXPECT_EQ(c[0].op, sim::Op::InVehicle);
    // in-vehicle given no model gets SULTAN.
    EXPECT_EQ(c[0].text, "SULTAN");
    EXPECT_EQ(c[1].op, sim::Op::KeyRepeat);
    // key-repeat DELAY RATE stores the delay first and the rate second.
    EXPECT_EQ(c[1].numbers, (std::vector<std::int64_t>{250, 50}));
    EXPECT_EQ(c[2].op, sim::Op::KeyRepeatOff);
    EXPECT_EQ(c[3].op, sim::Op::Hold);
    EXPECT_EQ(c[3].key, sim::findPhysicalKey("F3"));
    EXPECT_EQ(c[3].numbers, (std::vector<std::int64_t>{160}));
    // expect menu open sets flag and closed clears it; op is not checked for these two.
    EXPECT_TRUE(c[4].flag);
    EXPECT_FALSE(c[5].flag);
    EXPECT_EQ(c[6].op, sim::Op::ExpectPosition);
    // Coordinates are read as floats: 1.5, -2 and 3e1 become 1.5, -2 and 30.
    EXPECT_EQ(c[6].position[0], 1.5f);
    EXPECT_EQ(c[6].position[1], -2.0f);
    EXPECT_EQ(c[6].position[2], 30.0f);
    EXPECT_EQ(c[7].op, sim::Op::ExpectVehicle);
    // text holds the field's name and value holds its value as text, even when the value is all
    // digits.
    EXPECT_EQ(c[7].text, "plate");
    EXPECT_EQ(c[7].value, "12345");
}

// Each pad command keeps its button, whatever the letter case, and pad-hold
// its duration.
TEST(ScenarioParser, PadCommandsFillTheirCommand) {
    // Buttons written in any letter case map to the same button: dpad_up, Lb, START and rt.
    const std::string text =
        "pad-press dpad_up\n"
        "pad-release Lb\n"
        "pad-tap START\n"
        "pad-hold rt 160\n";
    sim::Scenario scenario;
    std::string error;
    ASSERT_TRUE(sim::parseScenario(text, casePath, scenario, error)) << error;
    ASSERT_EQ(scenario.commands.size(), 4u);
    const auto& c = scenario.commands;
    EXPECT_EQ(c[0].op, sim::Op::PadPress);
    EXPECT_EQ(c[0].button, sim::PadButton::dpadUp);
    EXPECT_EQ(c[1].op, sim::Op::PadRelease);
    EXPECT_EQ(c[1].button, sim::PadButton::lb);
    EXPECT_EQ(c[2].op, sim::Op::PadTap);
    EXPECT_EQ(c[2].button, sim::PadButton::start);
    EXPECT_EQ(c[3].op, sim::Op::PadHold);
    EXPECT_EQ(c[3].button, sim::PadButton::rt);
    EXPECT_EQ(c[3].numbers, (std::vector<std::int64_t>{160}));
    // Every pad command starts the run, which is why a set-up command after pad-tap is refused in
    // the error table.
    for (const sim::Command& command : c) EXPECT_TRUE(sim::startsTheRun(command.op));
}

// A key is a key of the keyboard: a name or alias, or a code of two or more
// digits naming the key that sends it; a single digit is the digit's own key,
// as it is labelled on the keyboard, so "8" is not Backspace. A sided code is
// that side's key, though the key sends the generic code.
struct KeyCase {
    // The key as written after tap.
    const char* written;
    // Compared with the found key's name field.
    const char* key;  // the keyboard's name for it
};

// 08 and 008 have two or more digits, so they are code 8, which is BACK, while 8 alone is the
// digit key. 56 is the code that the key named 8 sends. SHIFT and 160 both give LSHIFT, and 161
// gives RSHIFT.
const KeyCase keyCases[] = {
    {"0", "0"},
    {"8", "8"},
    {"9", "9"},
    {"08", "BACK"},
    {"008", "BACK"},
    {"56", "8"},
    {"BACK", "BACK"},
    {"numpad8", "NUMPAD8"},
    {"13", "RETURN"},
    {"SHIFT", "LSHIFT"},
    {"160", "LSHIFT"},
    {"161", "RSHIFT"},
    {"rctrl", "RCONTROL"},
    {"ALT", "LMENU"},
};

// Each row is parsed as its own one-line tap scenario; an ASSERT failure stops the loop at that
// row.
TEST(ScenarioParser, ASingleDigitIsTheDigitKeyAndLongerNumbersAreCodes) {
    for (const KeyCase& c : keyCases) {
        sim::Scenario scenario;
        std::string error;
        ASSERT_TRUE(sim::parseScenario(std::string("tap ") + c.written + "\n", casePath, scenario, error))
            << error;
        ASSERT_EQ(scenario.commands.size(), 1u);
        // A null key would make the name comparison below read through a null pointer, so it is
        // ruled out first.
        ASSERT_NE(scenario.commands[0].key, nullptr) << "tap " << c.written;
        EXPECT_STREQ(scenario.commands[0].key->name, c.key) << "tap " << c.written;
    }
}

// Codes no key of a keyboard sends: mouse buttons, reserved codes, the key
// table's end and past it.
TEST(ScenarioParser, CodesNoKeySendsAreNoKeys) {
    // Each written form must be refused, whether it is a code with a leading zero, a number at or
    // past the table's end, the largest 32-bit value, or a name.
    for (const char* written :
         {"01", "02", "04", "05", "06", "07", "255", "256", "4294967295", "LBUTTON", "F25"}) {
        sim::Scenario scenario;
        std::string error;
        EXPECT_FALSE(sim::parseScenario(std::string("press ") + written + "\n", casePath, scenario, error))
            << written;
        // The refusal must be the unknown-key error and not a usage error.
        EXPECT_NE(error.find("unknown key"), std::string::npos) << error;
    }
}

}  // namespace
