/*
 * Tests the legacy layout model. It covers default values, ReadLegacyLayoutLines over plain or
 * scrambled text from DescrambleLayoutText, and the by-name getters and setters. It also checks
 * the legacy part of DumpLayout. The cases pin the reading rules: keys are upper-cased, '//' lines
 * are skipped, numbers are read from their leading digits, the later line wins and a value starts
 * after the first '='. LegacyKeys is the full key table that the defaults and dump tests walk.
 */
#include "formats/layout/legacy_layout.h"
#include "formats/layout/layout_dump.h"
#include "formats/layout/layout_reader.h"
#include "platform/picture_decoder.h"
#include "platform/text.h"
#include "tests/formats/layout/support/layout_fixtures.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

using E = LegacyElement;

// Descrambles the bytes whatever their kind, then reads the plain lines into a layout that starts
// from defaults.
LegacyLayout ReadText(std::string_view bytes) {
    return ReadLegacyLayoutLines(DescrambleLayoutText(bytes).lines);
}

// Samples each key group: rectangles, alphas, list sizes, fonts, scroll and speed, layers and the
// element-wide keys. Numbers and texts are looked up through separate functions.
TEST(LegacyLayoutDefaults, EveryKeyHasItsDefault) {
    const LegacyLayout layout;
    const struct {
        const char* key;
        int32_t value;
    } numbers[] = {
        {"SNAP_TOP", 34},        {"SNAP_LEFT", 351},         {"SNAP_HEIGHT", 135},      {"SNAP_WIDTH", 252},
        {"LIST_TOP", 37},        {"LIST_LEFT", 36},          {"LIST_HEIGHT", 214},      {"LIST_WIDTH", 279},
        {"INFO_TOP", 266},       {"INFO_LEFT", 42},          {"INFO_HEIGHT", 42},       {"INFO_WIDTH", 235},
        {"LISTTXT_TOP", 0},      {"MARQUEE_LEFT", 0},        {"CUSTOM0_HEIGHT", 200},   {"CUSTOM4_WIDTH", 200},
        {"SNAP_ALPHA", 255},     {"CUSTOM0_ALPHA", 255},     {"LIST_SELECTION_ALPHA", 255},
        {"LISTTXT_SELECTION_ALPHA", 255},                    {"LIST_NBITEMS", 5},       {"LISTTXT_NBITEMS", 5},
        {"INFO_FONT_SIZEX", 8},  {"LISTTXT_FONT_SIZEY", 8},  {"INFO_FONT_COLOR", 16777215},
        {"LISTTXT_FONT_COLOR", 16777215},                    {"LISTTXT_ALIGNMENT", 2},
        {"BACKGROUND_SCROLL", -1}, {"CUSTOM3_SCROLL", -1},   {"INFO_SPEED", 0},         {"LAYOUT_LAYER", 0},
        {"CUSTOM0_LAYER", 0},    {"RESOLUTIONX", 640},       {"RESOLUTIONY", 480},      {"TRANSPARENT_COLOR", 0},
        {"ORIENTATION", 1},
    };
    for (const auto& c : numbers)
        EXPECT_EQ(LegacyIntValue(layout, c.key), c.value) << c.key;
    const struct {
        const char* key;
        const char* value;
    } texts[] = {
        {"LISTTXT_VISIBLE", "NO"}, {"INFO_VISIBLE", "YES"},     {"LIST_VISIBLE", "YES"},
        {"SNAP_VISIBLE", "YES"},   {"BACKGROUND_VISIBLE", "YES"}, {"MARQUEE_VISIBLE", "NO"},
        {"CUSTOM1_VISIBLE", "NO"}, {"CUSTOM2_VISIBLE", "NO"},   {"CUSTOM3_VISIBLE", "NO"},
        {"CUSTOM4_VISIBLE", "NO"}, {"CUSTOM0_VISIBLE", "NO"},   {"INFO_FONTNAME", ""},
        {"LISTTXT_FONTNAME", ""},  {"LAYOUT_FOREGROUND", "YES"}, {"BACKGROUND_MUSIC", "NO"},
    };
    for (const auto& c : texts)
        EXPECT_EQ(LegacyTextValue(layout, c.key), c.value) << c.key;
}

// A key exists only for fields its element has. A lower-case key is absent from both getters.
TEST(LegacyLayoutDefaults, KeysExistOnlyForTheElementsThatHaveThem) {
    const LegacyLayout layout;
    for (const char* missing : {"INFO_ALPHA", "SNAP_NBITEMS", "SNAP_FONTNAME", "BACKGROUND_TOP", "LAYOUT_VISIBLE",
                                "SNAP_SELECTION_ALPHA", "LIST_FONT_COLOR", "INFO_ALIGNMENT", "snap_top"}) {
        EXPECT_FALSE(LegacyIntValue(layout, missing)) << missing;
        EXPECT_FALSE(LegacyTextValue(layout, missing)) << missing;
    }
    // A number key is not a text key and the other way round.
    EXPECT_FALSE(LegacyTextValue(layout, "SNAP_TOP"));
    EXPECT_FALSE(LegacyIntValue(layout, "SNAP_VISIBLE"));
    // 12 layers, 10 rectangles, 9 alphas, 2+2 list keys, 4+4 font keys, 11 x 3 shown/scroll/speed, 7 wide.
    EXPECT_EQ(LegacyKeys().size(), 12u + 40 + 9 + 4 + 8 + 33 + 7);
}

// One line changes one field. Every other field and every visible default stays as built: four
// elements shown and seven hidden.
TEST(LegacyLayoutReader, OneLineKeepsEveryOtherDefault) {
    const LegacyLayout layout = ReadText("SNAP_TOP=100\r\n");
    EXPECT_EQ(layout[E::Snap].top, 100);
    EXPECT_EQ(layout[E::Snap].left, 351);
    for (E on : {E::Snap, E::List, E::Info, E::Background})
        EXPECT_TRUE(layout[on].On()) << LegacyElementName(on);
    for (E off : {E::ListTxt, E::Marquee, E::Custom1, E::Custom2, E::Custom3, E::Custom4, E::Custom0})
        EXPECT_FALSE(layout[off].On()) << LegacyElementName(off);
}

TEST(LegacyLayoutReader, ReadsLinesByTheLayoutRules) {
    const LegacyLayout layout = ReadText("snap_top=7\r\n"            // keys are upper-cased
                                         "CUSTOM3_VISIBLE=yes\r\n"   // only "YES" turns an element on
                                         "CUSTOM4_VISIBLE=YES\r\n"
                                         "//LIST_TOP=99\r\n"         // comment
                                         "LIST_LEFT=12px\r\n"        // leading integer
                                         "LIST_WIDTH=wide\r\n"       // no number: 0
                                         "INFO_TOP = 5\r\n"          // the key is "INFO_TOP ": nothing
                                         "LIST_NBITEMS=3\r\nLIST_NBITEMS=9\r\n" // the later line wins
                                         "INFO_FONTNAME=Arial Black=bold\r\n"   // value after the first "="
                                         "NOT_A_KEY=4\r\nSNAP_ALPHA\r\n"
                                         "ORIENTATION=-3\r\n");
    EXPECT_EQ(layout[E::Snap].top, 7);
    // The raw text is kept even though it does not turn the element on.
    EXPECT_FALSE(layout[E::Custom3].On());
    EXPECT_EQ(layout[E::Custom3].visible, "yes");
    EXPECT_TRUE(layout[E::Custom4].On());
    EXPECT_EQ(layout[E::List].top, 37);
    EXPECT_EQ(layout[E::List].left, 12);
    EXPECT_EQ(layout[E::List].width, 0);
    EXPECT_EQ(layout[E::Info].top, 266);
    EXPECT_EQ(layout[E::List].nbItems, 9);
    EXPECT_EQ(layout[E::Info].fontName, "Arial Black=bold");
    // A line without '=' changes nothing.
    EXPECT_EQ(layout[E::Snap].alpha, 255);
    // Negative values are kept as read, not clamped.
    EXPECT_EQ(layout.orientation, -3);
}

// Rule A with the default constants is recognised as a legacy scrambled file. The comment line
// inside it does not disturb the lines after it.
TEST(LegacyLayoutReader, ScrambledFileReadsLikeThePlainOne) {
    const std::vector<std::string> lines = {"ZVK=02", "SNAP_TOP=11", "// note", "LISTTXT_VISIBLE=YES",
                                            "RESOLUTIONX=1024"};
    const std::string bytes = testing::ScrambleLinesForTest(lines, ScrambleRule::A, kLayoutScrambling);
    const LayoutText text = DescrambleLayoutText(bytes);
    ASSERT_EQ(text.kind, LayoutFileKind::LegacyScrambled);
    const LegacyLayout layout = ReadLegacyLayoutLines(text.lines);
    EXPECT_EQ(layout[E::Snap].top, 11);
    EXPECT_TRUE(layout[E::ListTxt].On());
    EXPECT_EQ(layout.resolutionX, 1024);
}

// Stored skins were tuned on the second and third bytes taking each other's places.
TEST(LegacyLayoutReader, TransparentColourSwapsGreenAndBlue) {
    // A value that is not a number gives key 0. Other values follow the cases' own notes.
    const struct {
        const char* value;
        uint16_t key;
    } cases[] = {
        {"0", 0},
        {"16711935", Rgb565(255, 255, 0)}, // 0xFF00FF: yellow is keyed out, not magenta
        {"65535", Rgb565(255, 0, 255)},    // 0x00FFFF: magenta, not yellow
        {"255", Rgb565(255, 0, 0)},
        {"16777215", 0xFFFF},
        {"4294967295", 0xFFFF},            // saturates, keeps the low three bytes
        {"33554431", 0xFFFF},              // above 2^24: the fourth byte is ignored
        {"-1", 0xFFFF},
        {"pink", 0},
    };
    for (const auto& c : cases) {
        const LegacyLayout layout = ReadText(std::string("TRANSPARENT_COLOR=") + c.value + "\r\n");
        EXPECT_EQ(layout.transparentKey, c.key) << c.value;
    }
}

// SetLegacyInt refuses text keys and SetLegacyValue takes them. A number set on TRANSPARENT_COLOR
// goes through the same swap as the file reader, and an unknown key is refused.
TEST(LegacyLayoutByName, SetsAndReadsAsScriptsDo) {
    LegacyLayout layout;
    EXPECT_TRUE(SetLegacyInt(layout, "CUSTOM3_LAYER", 7));
    EXPECT_EQ(layout[E::Custom3].layer, 7);
    EXPECT_TRUE(SetLegacyInt(layout, "TRANSPARENT_COLOR", 65535));
    EXPECT_EQ(layout.transparentKey, Rgb565(255, 0, 255));
    EXPECT_FALSE(SetLegacyInt(layout, "SNAP_VISIBLE", 1));
    EXPECT_TRUE(SetLegacyValue(layout, "SNAP_VISIBLE", "NO"));
    EXPECT_FALSE(layout[E::Snap].On());
    EXPECT_FALSE(SetLegacyValue(layout, "SNAP_COLOUR", "1"));
}

// The dump shows the file kind and stored lines first, then every legacy value, defaults included.
TEST(LegacyLayoutDump, ShowsTheLinesAndEveryValue) {
    const std::string bytes = "SNAP_TOP=100\r\nTRANSPARENT_COLOR=65535\r\nINFO_FONTNAME=Caf\xE9\r\n";
    const LayoutText text = DescrambleLayoutText(bytes);
    const std::string dump = DumpLayout(text, LayoutDocument{});
    EXPECT_NE(dump.find("kind=legacy plain\nlines=3\nSNAP_TOP=100\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("[legacy values]\nSNAP_TOP=100\nSNAP_LEFT=351\n"), std::string::npos) << dump;
    // 63519 is the Rgb565(255, 0, 255) key that the by-name test expects for 65535.
    EXPECT_NE(dump.find("\nTRANSPARENT_COLOR=65535 key565=63519\n"), std::string::npos) << dump;
    // The Latin-1 byte 0xE9 appears in the dump as its UTF-8 form C3 A9.
    EXPECT_NE(dump.find("\nINFO_FONTNAME=Caf\xC3\xA9\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\nLISTTXT_VISIBLE=NO\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\nBACKGROUND_MUSIC=NO\n"), std::string::npos) << dump;
    // Every key once.
    for (const LegacyKey& key : LegacyKeys())
        EXPECT_NE(dump.find("\n" + key.name + "="), std::string::npos) << key.name;
}

} // namespace
} // namespace quelix
