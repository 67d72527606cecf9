// Every check the simulated runtime makes on the call protocol, and the game's
// reading of the call context, fires on a deliberately wrong call sequence. A
// check that no test has seen fire could be broken without anyone noticing.
// The game's other checks have their own tables: the slot kinds and hashes in
// dispatch_test.cpp, the text sequences (a text left open at the end of a
// frame included) in screen_test.cpp.
#include <functional>

#include "runtime/runtime.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr UINT64 playerPedIdHash = 0xD80958FC74E988A6;
constexpr UINT64 setEntityProofsHash = 0xFAEE099C6F890BB8;
constexpr UINT64 drawRectHash = 0x3A618A217E5154F0;

void pushAll(std::initializer_list<UINT64> slots) {
    for (const UINT64 slot : slots) nativePush64(slot);
}

void otherScript() {}
void otherHandler(DWORD, WORD, BYTE, BOOL, BOOL, BOOL, BOOL) {}

struct ProtocolFaultCase {
    const char* name;
    std::function<void()> onScript;  // run as the script, in one frame
    const char* fault;               // what the first fault says
};

void PrintTo(const ProtocolFaultCase& c, std::ostream* out) { *out << c.name; }

class ProtocolFault : public testing_support::GameTest,
                      public ::testing::WithParamInterface<ProtocolFaultCase> {};

TEST_P(ProtocolFault, IsReported) {
    runOnScript(GetParam().onScript);
    const auto faults = takeFaults();
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults[0].find(GetParam().fault), std::string::npos) << faults[0];
}

INSTANTIATE_TEST_SUITE_P(
    WrongSequences, ProtocolFault,
    ::testing::Values(
        ProtocolFaultCase{"InitWhileACallIsOpen",
                          [] {
                              nativeInit(playerPedIdHash);
                              nativeInit(playerPedIdHash);
                              nativeCall();
                          },
                          "nativeInit 0xD80958FC74E988A6 while 0xD80958FC74E988A6 is open"},
        ProtocolFaultCase{"PushWithoutInit", [] { nativePush64(1); }, "nativePush64 without nativeInit"},
        ProtocolFaultCase{"CallWithoutInit", [] { nativeCall(); }, "nativeCall without nativeInit"},
        ProtocolFaultCase{"MoreSlotsThanTheContextHolds",
                          [] {
                              nativeInit(setEntityProofsHash);
                              for (int i = 0; i < 17; ++i) nativePush64(0);
                              nativeCall();
                          },
                          "more than 16 slots for 0xFAEE099C6F890BB8"},
        ProtocolFaultCase{"CallLeftOpenAcrossTheWait",
                          [] {
                              nativeInit(playerPedIdHash);
                              scriptWait(0);
                          },
                          "a native call was left open across scriptWait"},
        ProtocolFaultCase{"WaitOfMoreThanNothing", [] { scriptWait(5); }, "scriptWait(5)"},
        ProtocolFaultCase{"RegisterFromTheScript", [] { scriptRegister(nullptr, otherScript); },
                          "scriptRegister called from the script"},
        ProtocolFaultCase{"UnregisterAnotherScript", [] { scriptUnregister(otherScript); },
                          "scriptUnregister of a script that is not registered"},
        ProtocolFaultCase{"UnregisterAnotherHandler", [] { keyboardHandlerUnregister(otherHandler); },
                          "keyboardHandlerUnregister of a handler that is not registered"},
        // A short push: the game reads its ninth slot, which still holds the
        // last flag of the nine-slot call before it.
        ProtocolFaultCase{
            "ShortPushReadsAStaleSlot",
            [] {
                nativeInit(setEntityProofsHash);
                pushAll({0x200, 1, 1, 1, 1, 1, 1, 1, 1});
                nativeCall();
                nativeInit(drawRectHash);
                pushAll({0, 0, 0, 0, 0, 0, 0, 255});
                nativeCall();
            },
            "drawRect (0x3A618A217E5154F0) reads slot 9, not pushed since its nativeInit (it holds "
            "0x0000000000000001 from an earlier call)"}),
    [](const ::testing::TestParamInfo<ProtocolFaultCase>& info) { return std::string(info.param.name); });

using OutsideTheScript = testing_support::GameTest;

TEST_F(OutsideTheScript, NativesAndWaitsAreFaults) {
    nativeInit(playerPedIdHash);
    nativeCall();
    scriptWait(0);
    const auto faults = takeFaults();
    ASSERT_EQ(faults.size(), 2u) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find("nativeInit 0xD80958FC74E988A6 outside the script"), std::string::npos)
        << faults[0];
    EXPECT_NE(faults[1].find("scriptWait called outside the script"), std::string::npos) << faults[1];
}

TEST_F(OutsideTheScript, AScriptThatReturnsIsAFault) {
    runtime.doScriptRegister(nullptr, otherScript);
    runtime.runFrame();
    const auto faults = takeFaults();
    ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find("the script function returned"), std::string::npos) << faults[0];
}

// The runtime cannot see a memory read, so a result read after the next call
// has begun is made harmless and visible instead: it reads filler, never the
// earlier answer.
TEST_F(OutsideTheScript, AResultReadAfterTheNextInitSeesOnlyFiller) {
    UINT64 early = 0;
    UINT64 late = 0;
    runOnScript([&] {
        nativeInit(playerPedIdHash);
        const UINT64* area = nativeCall();
        early = area[0];
        nativeInit(playerPedIdHash);
        late = area[0];
        nativeCall();
    });
    EXPECT_EQ(static_cast<std::uint32_t>(early), 0x100u);
    EXPECT_EQ(late, sim::staleResultWord);
}

}  // namespace
