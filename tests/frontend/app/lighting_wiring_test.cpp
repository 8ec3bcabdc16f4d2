// The standard front end runs with the real lighting: it is no longer a do-nothing default, and a
// cabinet without boards says so once and keeps its menu.
#include "frontend/lighting/lighting_texts.h"
#include "platform/ledwiz/fake_transport.h"
#include "support/menu_cabinet.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

TEST(LightingWiringTest, LightingIsInPlaceAndAbsentBoardsAreLoggedOnce) {
    testing::MenuCabinet cabinet({"breakout", "pong"}, false, "LEDWIZENABLED=YES\r\nLEDWIZMODESELECT=7\r\n");
    ASSERT_TRUE(cabinet.Start());
    for (std::string_view name : cabinet.Front().DefaultSubsystems())
        EXPECT_NE(name, "lighting");
    cabinet.Run("at 100 keydown 40\nat 120 keyup 40\nend 200\n");
    const std::string log = cabinet.session->log.Text();
    // This machine has no LED-Wiz: one line, however often the configuration is activated.
    const size_t first = log.find(texts::kNoBoardFound);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(first, log.rfind(texts::kNoBoardFound));
}

TEST(LightingWiringTest, ActivationAndExitReachTheBoards) {
    ledwiz::FakeTransport fake;
    fake.Plug(0xF0, false);
    fake.Plug(7, false);
    testing::MenuCabinet cabinet({"breakout", "pong"}, false,
                                 "LEDWIZENABLED=YES\r\nLEDWIZDIR=leds\r\nLEDWIZMODESELECT=7\r\n"
                                 "LEDWIZEVENT5=YES\r\nLEDWIZEVENT5SCRIPT=start.seq\r\n"
                                 "GPWIZENABLED=YES\r\nGPWIZFRONTENDMODE=2\r\n",
                                 &fake);
    cabinet.files.AddFile("start.seq", "SBA:1,170,0,0,0,3\r\n");
    cabinet.files.AddFile("leds\\breakout.led", "P1/PB:1,1;48\r\nP1/SB:1,1\r\n");
    cabinet.files.AddFile("leds\\pong.led", "P1/PB:1,2;48\r\nP1/SB:1,2\r\n");
    ASSERT_TRUE(cabinet.Start());
    // The activation's event sequence was loaded and played (what reached the board meanwhile depends
    // on how fast the writer ran: the driver's own tests read the wire).
    EXPECT_EQ(cabinet.subsystems.lighting.Animator().PlaybackSize(), 1u);
    EXPECT_EQ(fake.WrittenTo(7), (std::vector<ledwiz::Report>{ledwiz::EncodeGpWizMode(2)}));
    // Leaving: all off last, the units in mode 0.
    cabinet.Run("at 100 keydown 27\nat 120 keyup 27\nend 400\n");
    EXPECT_TRUE(cabinet.session->Quit());
    EXPECT_EQ(fake.WrittenTo(0xF0).back(), (ledwiz::Report{0, 64, 0, 0, 0, 0, 2, 0, 0}));
    EXPECT_EQ(fake.WrittenTo(7).back(), ledwiz::EncodeGpWizMode(0));
}

TEST(LightingWiringTest, MovingTheSelectionLightsTheSelectedGame) {
    ledwiz::FakeTransport fake;
    fake.Plug(0xF0, false);
    testing::MenuCabinet cabinet({"breakout", "pong"}, false,
                                 "LEDWIZENABLED=YES\r\nLEDWIZDIR=leds\r\nLEDWIZMODESELECT=7\r\n", &fake);
    cabinet.files.AddFile("leds\\breakout.led", "P1/PB:1,1;48\r\nP1/SB:1,1\r\n");
    cabinet.files.AddFile("leds\\pong.led", "P1/PB:1,2;48\r\nP1/SB:1,2\r\n");
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 keydown 40\nat 120 keyup 40\nend 200\n");
    ASSERT_TRUE(cabinet.subsystems.lightingDriver.Flush());
    // pong's lamp (output 2, bank 0 bit 1) is what the board shows last.
    ASSERT_FALSE(fake.WrittenTo(0xF0).empty());
    EXPECT_EQ(fake.WrittenTo(0xF0).back(), (ledwiz::Report{0, 64, 2, 0, 0, 0, 2, 0, 0}));
}

} // namespace
} // namespace quelix
