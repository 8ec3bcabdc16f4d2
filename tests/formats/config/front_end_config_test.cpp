/*
 * Tests the front end's configuration: a fixed table of known keys, each with a type, a default
 * and a flag for the reduced subset; reading "KEY=value" text into a FrontEndConfig, where each
 * type converts its value and unknown lines become custom entries; the full and per-game resets;
 * and loading files through an in-memory file system that records message boxes. Reading lands on
 * top of what the config already holds, so tests that need defaults start from a fresh or reset
 * config. A file load empties the EXT list even when the file can't be read, plug'n play's global
 * file is applied through the reduced table, and a pointer file only chooses the name of the
 * configuration to activate.
 */
#include "formats/config/front_end_config.h"

#include "platform/memory_file_system.h"
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace quelix {
namespace {

// Gives a key's stored text, or a marker no real value equals, so an unknown key fails the
// comparison instead of matching an empty expected value.
std::string Value(const FrontEndConfig& config, std::string_view key) {
    return GetConfigValue(config, key).value_or("<no such key>");
}

FrontEndConfig Read(std::string_view text) {
    FrontEndConfig config;
    ApplyConfigText(config, text, ConfigKeyTableKind::Full);
    return config;
}

// Every key the front end knows, as the configuration manager's users know them.
const std::set<std::string> kAllKeys = {"CONFIGNAME",
                                        "ISSELECTIONSCREEN",
                                        "JUKEBOX",
                                        "VIDEO",
                                        "NOEMULATOR",
                                        "SELECTCONFENABLED",
                                        "USEGAMELIST",
                                        "USEENHANCELIST",
                                        "CHECKGAME",
                                        "DYNALIST",
                                        "TESTFOLDERTIME",
                                        "SORTED",
                                        "SORTED2",
                                        "USEUSERLIST",
                                        "STARTONFAVORITE",
                                        "USETRANSFILE",
                                        "ROMDIR",
                                        "RELATIVEROMDIR",
                                        "USERELATIVEROMDIR",
                                        "SNAPDIR",
                                        "SNAPVIDEODIR",
                                        "MARQUEEDIR",
                                        "CUSTOMDIR1",
                                        "CUSTOMDIR2",
                                        "CUSTOM1VIDEODIR",
                                        "CUSTOM2VIDEODIR",
                                        "PICTURELISTDIR",
                                        "GAMEINFODIR",
                                        "TEMPLATEDIR",
                                        "METADATADIR",
                                        "CREDITSDIR",
                                        "SCREENSAVERDIR",
                                        "SCREENSAVERVIDEODIR",
                                        "PLUGINDIR",
                                        "LEDWIZDIR",
                                        "MAMEEXE",
                                        "GAMELIST",
                                        "EXCLUDELIST",
                                        "USERLIST",
                                        "TRANSFILE",
                                        "LOADINGSCREEN",
                                        "INTROAVIFILE",
                                        "ROMEXTENSION",
                                        "SNAPEXTENSION",
                                        "VIDEOEXTENSION",
                                        "SCREENSAVEREXTENSION",
                                        "MULTIEXTENSION",
                                        "EXT",
                                        "USEROMEXTENSION",
                                        "QUOTEPARAMS",
                                        "PASSONLYROMNAME",
                                        "PASSFULLPATH",
                                        "HIDEEMULATORRUN",
                                        "ESCAPEKILLPROCESS",
                                        "DISABLEDEFAULTRUN",
                                        "KILLPRERUNCOMMAND",
                                        "PRERUNCOMMAND",
                                        "USEPRERUNCOMMAND",
                                        "HIDEPRERUNCOMMAND",
                                        "WAITFORENDPRECOMMAND",
                                        "POSTRUNCOMMAND",
                                        "USEPOSTRUNCOMMAND",
                                        "HIDEPOSTRUNCOMMAND",
                                        "WAITFORENDPOSTCOMMAND",
                                        "LOADCONFIGCOMMAND",
                                        "USELOADCONFIGCOMMAND",
                                        "HIDELOADCONFIGCOMMAND",
                                        "WAITFORENDLOADCONFIGCOMMAND",
                                        "CUSTOM1COMMAND",
                                        "USECUSTOM1COMMAND",
                                        "HIDECUSTOM1COMMAND",
                                        "WAITFORENDCUSTOM1COMMAND",
                                        "CUSTOM2COMMAND",
                                        "USECUSTOM2COMMAND",
                                        "HIDECUSTOM2COMMAND",
                                        "WAITFORENDCUSTOM2COMMAND",
                                        "CUSTOM3COMMAND",
                                        "USECUSTOM3COMMAND",
                                        "HIDECUSTOM3COMMAND",
                                        "WAITFORENDCUSTOM3COMMAND",
                                        "RESOLUTIONX",
                                        "RESOLUTIONY",
                                        "WINDOWMODE",
                                        "WINDOWWIDTH",
                                        "WINDOWHEIGHT",
                                        "EXCLUSIFMODE",
                                        "FORCEEXCLUSIF",
                                        "LAYOUTORIENTATION",
                                        "AUTOROTATE",
                                        "AUTOROTATEORIENTATION",
                                        "MIRRORSCREEN",
                                        "COCKTAIL",
                                        "KEEPRATIO",
                                        "SCREENSAVERKEEPRATIO",
                                        "APPLYTRANSPARENCY",
                                        "SHOWMOUSECURSOR",
                                        "SHOWFRAME",
                                        "SLOWDOWN",
                                        "DEVICELOG",
                                        "FONTRATIO",
                                        "FONTHEIGHTDIVISOR",
                                        "TEXTALIGN",
                                        "MARQUEELISTSPACE",
                                        "USESMARTTEXT",
                                        "USESMARTTEXTCOLOR",
                                        "SMARTTEXTFONTCOLOR",
                                        "SMARTTEXTFONTSIZE",
                                        "SMARTTEXTFONTOFFSET",
                                        "USESMARTTEXTFONTNAME",
                                        "SMARTTEXTFONTNAME",
                                        "ENABLEMISSINGMARQUEETEXT",
                                        "MISSINGMARQUEEFONT",
                                        "MISSINGMARQUEETEXTCOLOR",
                                        "FILTERDIALOGX",
                                        "FILTERDIALOGY",
                                        "GREETINGS",
                                        "DISPLAYICONES",
                                        "REPEATKEYDELAY",
                                        "TURBOBROWSE",
                                        "PAGEJUMP",
                                        "PAGEJUMPLETTER",
                                        "MOUSETYPE",
                                        "MOUSESENSITIVITY",
                                        "JOYANALOGMODE",
                                        "NOWRITE",
                                        "BROWSEMODE",
                                        "SOUNDENABLED",
                                        "MUSICENABLED",
                                        "VIDEOSOUND",
                                        "USEINTROAVI",
                                        "INTROAVISOUND",
                                        "SCREENSAVER",
                                        "SCREENSAVERDELAY",
                                        "SCREENSAVERTYPE",
                                        "SCREENSAVERUSEVIDEO",
                                        "SCREENSAVERUSEVIDEOSOUND",
                                        "SCREENSAVERVIDEOMODE",
                                        "SCREENSAVERVIDEOMAX",
                                        "SCREENSAVERVIDEOBORDER",
                                        "SCREENSAVERMUSIC",
                                        "AUTORUN",
                                        "GAMEDEMODELAY",
                                        "RUNGAMEATSTART",
                                        "RANDOMSTART",
                                        "STARTGAME",
                                        "LOADSLEEP",
                                        "SHUTDOWN",
                                        "PASSWORD",
                                        "PASSWORDENABLED",
                                        "MAINTENANCEPROGRAM",
                                        "CREDITS",
                                        "FREEPLAY",
                                        "COINERDELAY",
                                        "CREDITCOINCOUNTER1",
                                        "CREDITCOINCOUNTER2",
                                        "CREDITSFONT",
                                        "CREDITSTEXTCOLOR",
                                        "MAMEALLOWSCONFIG",
                                        "MAMEALLOWSEXIT",
                                        "SONGPERCREDITS",
                                        "LEDWIZENABLED",
                                        "LEDWIZMODESELECT",
                                        "LEDWIZMODESCREENSAVER",
                                        "LEDWIZMODEJEU",
                                        "LEDWIZSCREENSAVERDELAYLOW",
                                        "LEDWIZSCREENSAVERDELAYHIGH",
                                        "LEDWIZMODESCREENSAVERSCRIPT",
                                        "LEDWIZEVENT1",
                                        "LEDWIZEVENT2",
                                        "LEDWIZEVENT3",
                                        "LEDWIZEVENT4",
                                        "LEDWIZEVENT5",
                                        "LEDWIZEVENT1SCRIPT",
                                        "LEDWIZEVENT2SCRIPT",
                                        "LEDWIZEVENT3SCRIPT",
                                        "LEDWIZEVENT4SCRIPT",
                                        "LEDWIZEVENT5SCRIPT",
                                        "GPWIZENABLED",
                                        "GPWIZFRONTENDMODE",
                                        "GPWIZTIMEOUT",
                                        "PLUGINBROWSE"};

// Keys that plug'n play's global.cfg may not change.
const std::set<std::string> kOutsideReducedTable = {
    "CONFIGNAME",    "ROMDIR",           "RELATIVEROMDIR",    "USERELATIVEROMDIR",
    "SNAPDIR",       "SNAPVIDEODIR",     "MARQUEEDIR",        "CUSTOMDIR1",
    "CUSTOMDIR2",    "CUSTOM1VIDEODIR",  "CUSTOM2VIDEODIR",   "PICTURELISTDIR",
    "GAMEINFODIR",   "TEMPLATEDIR",      "METADATADIR",       "CREDITSDIR",
    "MAMEEXE",       "GAMELIST",         "EXCLUDELIST",       "USERLIST",
    "TRANSFILE",     "ROMEXTENSION",     "SNAPEXTENSION",     "VIDEOEXTENSION",
    "EXT",           "MULTIEXTENSION",   "ISSELECTIONSCREEN", "JUKEBOX",
    "VIDEO",         "USEGAMELIST",      "USEENHANCELIST",    "USETRANSFILE",
    "CHECKGAME",     "NOEMULATOR",       "QUOTEPARAMS",       "PASSONLYROMNAME",
    "PASSFULLPATH",  "BROWSEMODE",       "WINDOWWIDTH",       "WINDOWHEIGHT",
    "LOADINGSCREEN", "SONGPERCREDITS",   "FONTRATIO",         "FONTHEIGHTDIVISOR",
    "TEXTALIGN",     "MARQUEELISTSPACE", "PAGEJUMP",          "PAGEJUMPLETTER",
    "SHOWFRAME",     "VIDEOSOUND",       "SCREENSAVERMUSIC",  "SHOWMOUSECURSOR",
    "SLOWDOWN",      "APPLYTRANSPARENCY"};

// Exactly the keys typed as Duration; a negative value for any of them, whether read or set by
// name, is stored as 0.
const std::set<std::string> kDurations = {"COINERDELAY",
                                          "SLOWDOWN",
                                          "REPEATKEYDELAY",
                                          "SCREENSAVERDELAY",
                                          "GAMEDEMODELAY",
                                          "LOADSLEEP",
                                          "LEDWIZSCREENSAVERDELAYLOW",
                                          "LEDWIZSCREENSAVERDELAYHIGH",
                                          "GPWIZTIMEOUT"};

// Besides each key being unique, a lookup by name must return that very table entry, and a
// reduced-table lookup must succeed exactly for entries marked inReducedTable, so the flag and the
// lookup can't drift apart.
TEST(KeyTable, HoldsEveryKeyOnceWithTheRightReducedSubset) {
    std::set<std::string> keys, outsideReduced;
    for (const ConfigKeyInfo& info : ConfigKeyTable()) {
        EXPECT_TRUE(keys.insert(info.key).second) << "twice: " << info.key;
        if (!info.inReducedTable)
            outsideReduced.insert(info.key);
        EXPECT_EQ(FindConfigKey(info.key), &info);
        EXPECT_EQ(FindConfigKey(info.key, ConfigKeyTableKind::Reduced) != nullptr, info.inReducedTable);
    }
    EXPECT_EQ(keys, kAllKeys);
    EXPECT_EQ(outsideReduced, kOutsideReducedTable);
    // Lookup does not fold case, so a caller must upper-case the key first; lower-case file lines
    // still set fields (see ReadLine), so reading does that before it looks up.
    EXPECT_EQ(FindConfigKey("romdir"), nullptr) << "the table is searched with upper-cased keys";
}

// Comparing whole sets catches both a millisecond key left without the Duration type and a
// Duration type given to a key outside the list.
TEST(KeyTable, EveryMillisecondSettingIsADuration) {
    std::set<std::string> durations;
    for (const ConfigKeyInfo& info : ConfigKeyTable()) {
        if (info.type == ConfigValueType::Duration)
            durations.insert(info.key);
    }
    EXPECT_EQ(durations, kDurations);
}

struct DefaultCase {
    const char* key;
    const char* value;
};

// Each default is checked twice, on a freshly constructed config and on one reset after a read, so
// the constructor and ResetConfiguration must agree on every value.
TEST(ResetConfiguration, StoresTheDefaults) {
    const DefaultCase cases[] = {
        {"ISSELECTIONSCREEN", "NO"},
        {"CHECKGAME", "YES"},
        {"SORTED", "YES"},
        {"SORTED2", "NO"},
        {"ROMDIR", "C:\\Mame\\ROMS\\"},
        {"SNAPVIDEODIR", "C:\\Mame\\snap\\"},
        {"MARQUEEDIR", "C:\\QueLixFE\\Marquees\\"},
        {"CUSTOMDIR2", "C:\\QueLixFE\\Marquees\\"},
        {"CUSTOM1VIDEODIR", ""},
        {"METADATADIR", "C:\\QueLixFE\\MetaData\\"},
        {"CREDITSDIR", "C:\\Mame\\snap\\"},
        {"SCREENSAVERDIR", "C:\\Mame\\snap\\"},
        {"SCREENSAVERVIDEODIR", "YES"},
        {"PLUGINDIR", "plugins\\"},
        {"MAMEEXE", "C:\\MAME\\MAME.exe"},
        {"GAMELIST", "RomList.txt"},
        {"EXCLUDELIST", "EXCLUDE.TXT"},
        {"USERLIST", "FAVORITES"},
        {"TRANSFILE", "ZINC.EMU"},
        {"LOADINGSCREEN", "NONE"},
        {"INTROAVIFILE", "Intro.avi"},
        {"ROMEXTENSION", "ZIP"},
        {"SNAPEXTENSION", "PNG"},
        {"VIDEOEXTENSION", "AVI"},
        {"QUOTEPARAMS", "YES"},
        {"HIDEEMULATORRUN", "YES"},
        {"HIDEPOSTRUNCOMMAND", "YES"},
        {"WAITFORENDLOADCONFIGCOMMAND", "NO"},
        {"RESOLUTIONX", "640"},
        {"WINDOWHEIGHT", "480"},
        {"EXCLUSIFMODE", "YES"},
        {"LAYOUTORIENTATION", "1"},
        {"AUTOROTATEORIENTATION", "2"},
        {"APPLYTRANSPARENCY", "YES"},
        {"FONTRATIO", "4"},
        {"FONTHEIGHTDIVISOR", "1"},
        {"TEXTALIGN", "LEFT"},
        {"SMARTTEXTFONTCOLOR", "16777215"},
        {"SMARTTEXTFONTNAME", "Arial"},
        {"FILTERDIALOGX", "-1"},
        {"REPEATKEYDELAY", "100"},
        {"MOUSESENSITIVITY", "10"},
        {"MUSICENABLED", "YES"},
        {"SCREENSAVERDELAY", "180"},
        {"SCREENSAVERVIDEOMAX", "5"},
        {"GAMEDEMODELAY", "10000"},
        {"LOADSLEEP", "500"},
        {"PASSWORD", "MKXQTB"},
        {"COINERDELAY", "1000"},
        {"CREDITCOINCOUNTER2", "1"},
        {"CREDITSTEXTCOLOR", "16777215"},
        {"SONGPERCREDITS", "3"},
        {"LEDWIZMODEJEU", "1"},
        {"LEDWIZSCREENSAVERDELAYLOW", "100"},
        {"LEDWIZSCREENSAVERDELAYHIGH", "1000"},
        {"LEDWIZEVENT5", "NO"},
        {"GPWIZFRONTENDMODE", "3"},
        {"GPWIZTIMEOUT", "10000"},
        {"PLUGINBROWSE", "NO"},
        // Fields the reset never touches start empty.
        {"PASSWORDENABLED", ""},
        {"TEMPLATEDIR", ""},
        {"CONFIGNAME", ""},
        {"CUSTOM2COMMAND", ""},
        {"SCREENSAVEREXTENSION", ""},
    };
    const FrontEndConfig fresh;
    // PACMAN is no known key, so this read leaves a custom entry, and EXT gains a list item; the
    // reset must remove both.
    FrontEndConfig used = Read("ROMDIR=x\r\nEXT=ZIP\r\nRESOLUTIONX=1024\r\nPACMAN=p.exe\r\nSORTED=NO");
    // Set to something else so the check below proves the reset puts back Quelix.cfg.
    used.nameToActivate = "Other.cfg";
    ResetConfiguration(used);
    for (const DefaultCase& c : cases) {
        EXPECT_EQ(Value(fresh, c.key), c.value) << c.key;
        EXPECT_EQ(Value(used, c.key), c.value) << c.key;
    }
    EXPECT_EQ(fresh.nameToActivate, "Quelix.cfg");
    EXPECT_EQ(used.nameToActivate, "Quelix.cfg");
    EXPECT_TRUE(used.EXT.empty());
    EXPECT_TRUE(used.CustomEntries.empty());
}

TEST(ResetConfiguration, LeavesTheNoneFieldsAndThePath) {
    // Fields the reset leaves alone keep what the read gave them, including the trailing backslash
    // a folder gains (C:\L becomes C:\L\, roms becomes roms\), and a later read that doesn't name
    // them keeps them too.
    FrontEndConfig config = Read("TEMPLATEDIR=C:\\L\r\nPASSWORDENABLED=YES\r\nCUSTOM1COMMAND=x.bat\r\n"
                                 "RELATIVEROMDIR=roms\r\nCONFIGNAME=Mame");
    // Set by hand, as Activate does; ResetConfiguration must not clear it.
    config.path = "Mame.cfg";
    ResetConfiguration(config);
    ApplyConfigText(config, "ROMDIR=D:\\Roms", ConfigKeyTableKind::Full);
    EXPECT_EQ(config.TEMPLATEDIR, "C:\\L\\");
    EXPECT_TRUE(config.PASSWORDENABLED.Yes());
    EXPECT_EQ(config.CUSTOM1COMMAND, "x.bat");
    EXPECT_EQ(config.RELATIVEROMDIR, "roms\\");
    EXPECT_EQ(config.CONFIGNAME, "Mame");
    EXPECT_EQ(config.path, "Mame.cfg");
}

// The game reset keeps the two LED delays and three yes/no settings. It puts back defaults for the
// rest (SORTED NO becomes YES again, COINERDELAY 3 becomes 1000) and empties EXT and the custom
// entries.
TEST(ResetConfiguration, ForGameKeepsItsFiveSettingsAndEmptiesTheRest) {
    const char* text =
        "LEDWIZSCREENSAVERDELAYLOW=5\r\nLEDWIZSCREENSAVERDELAYHIGH=6\r\nDISPLAYICONES=YES\r\n"
        "NOWRITE=YES\r\nTURBOBROWSE=YES\r\nSORTED=NO\r\nCOINERDELAY=3\r\nEXT=7Z\r\nPACMAN=p.exe";
    FrontEndConfig forGame = Read(text);
    ResetConfigurationForGame(forGame);
    EXPECT_EQ(forGame.LEDWIZSCREENSAVERDELAYLOW, 5);
    EXPECT_EQ(forGame.LEDWIZSCREENSAVERDELAYHIGH, 6);
    EXPECT_TRUE(forGame.DISPLAYICONES.Yes());
    EXPECT_TRUE(forGame.NOWRITE.Yes());
    EXPECT_TRUE(forGame.TURBOBROWSE.Yes());
    EXPECT_TRUE(forGame.SORTED.Yes());
    EXPECT_EQ(forGame.COINERDELAY, 1000);
    EXPECT_TRUE(forGame.EXT.empty());
    EXPECT_TRUE(forGame.CustomEntries.empty());

    // The same text under the full reset: the five kept fields return to 100, 1000 and NO, so
    // their survival above comes from the game reset alone.
    FrontEndConfig full = Read(text);
    ResetConfiguration(full);
    EXPECT_EQ(full.LEDWIZSCREENSAVERDELAYLOW, 100);
    EXPECT_EQ(full.LEDWIZSCREENSAVERDELAYHIGH, 1000);
    EXPECT_TRUE(full.DISPLAYICONES.No());
    EXPECT_TRUE(full.NOWRITE.No());
    EXPECT_TRUE(full.TURBOBROWSE.No());
}

// One piece of file text, the key to look up afterwards, and the text GetConfigValue must then
// give.
struct ReadCase {
    const char* text;
    const char* key;
    const char* expected;
};

class ReadLine : public testing::TestWithParam<ReadCase> {};

// Numbers take their leading digits after spaces and a sign: abc gives 0, 12ms gives 12, " +40"
// gives 40, 0x400 gives 0, and 99999999999 saturates at 2147483647. Negatives stand for keys that
// are not durations, a later line for the same key wins, and trailing spaces stay in the value.
TEST_P(ReadLine, StoresByType) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(Value(Read(c.text), c.key), c.expected) << c.text;
}

// Keys fold case. A folder always gains one backslash, even after one already there, and an empty
// folder becomes a lone backslash. A space before = makes the key unknown so the default stays,
// while a space after = stays in the value. Only the first = splits, a line starting with // sets
// nothing, yes/no text is stored as written, and SCREENSAVERVIDEODIR and LEDWIZDIR gain no
// backslash.
INSTANTIATE_TEST_SUITE_P(
    Values, ReadLine,
    testing::Values(
        ReadCase{"romdir=D:\\Roms", "ROMDIR", "D:\\Roms\\"},
        ReadCase{"ROMDIR=D:\\Roms\\", "ROMDIR", "D:\\Roms\\\\"}, ReadCase{"ROMDIR=", "ROMDIR", "\\"},
        ReadCase{"ROMDIR = D:\\Roms", "ROMDIR", "C:\\Mame\\ROMS\\"},
        ReadCase{"ROMDIR= D:\\Roms", "ROMDIR", " D:\\Roms\\"},
        ReadCase{"MAMEEXE=C:\\a=b.exe", "MAMEEXE", "C:\\a=b.exe"},
        ReadCase{"// ROMDIR=D:\\x", "ROMDIR", "C:\\Mame\\ROMS\\"}, ReadCase{"SORTED=yes", "SORTED", "yes"},
        ReadCase{"IsSelectionScreen=YES", "ISSELECTIONSCREEN", "YES"},
        ReadCase{"SCREENSAVERVIDEODIR=C:\\v", "SCREENSAVERVIDEODIR", "C:\\v"},
        ReadCase{"LEDWIZDIR=C:\\led", "LEDWIZDIR", "C:\\led"},
        ReadCase{"COINERDELAY=abc", "COINERDELAY", "0"}, ReadCase{"COINERDELAY=12ms", "COINERDELAY", "12"},
        ReadCase{"COINERDELAY= +40", "COINERDELAY", "40"}, ReadCase{"RESOLUTIONX=0x400", "RESOLUTIONX", "0"},
        ReadCase{"RESOLUTIONX=99999999999", "RESOLUTIONX", "2147483647"},
        ReadCase{"FILTERDIALOGX=-5", "FILTERDIALOGX", "-5"},
        ReadCase{"SMARTTEXTFONTCOLOR=255", "SMARTTEXTFONTCOLOR", "255"},
        ReadCase{"SORTED=NO\r\nSORTED=YES", "SORTED", "YES"},
        ReadCase{"TEXTALIGN=CENTER ", "TEXTALIGN", "CENTER "}));

// The clamp holds whether the value arrives as a file line or through SetConfigValue, and even at
// the lowest int.
TEST(ReadConfig, NegativeDurationsCountAsZero) {
    for (const std::string& key : kDurations) {
        const FrontEndConfig config = Read(key + "=-5");
        EXPECT_EQ(Value(config, key), "0") << key;
        FrontEndConfig set;
        ASSERT_TRUE(SetConfigValue(set, key, "-2147483648"));
        EXPECT_EQ(Value(set, key), "0") << key;
    }
}

// Unknown lines are kept in order, duplicates included. Each key is upper-cased (pacman becomes
// PACMAN) but otherwise kept as written, so the space in "ROMDIR " and the indented // line make
// unknown keys, and the empty line becomes an empty pair.
TEST(ReadConfig, UnknownKeysBecomeCustomEntriesInFileOrder) {
    const FrontEndConfig config = Read("PACMAN=C:\\Games\\pacman.exe\r\nROMDIR = D:\\Roms\r\n"
                                       " // ROMDIR=D:\\x\r\n\r\npacman=second\r\nGPWIZFRONTENDMODEIDX=2");
    // Only a line that starts with // is skipped; the indented one is an entry like any other.
    const std::vector<KeyValue> expected = {{"PACMAN", "C:\\Games\\pacman.exe"},
                                            {"ROMDIR ", " D:\\Roms"},
                                            {" // ROMDIR", "D:\\x"},
                                            {"", ""},
                                            {"PACMAN", "second"},
                                            {"GPWIZFRONTENDMODEIDX", "2"}};
    EXPECT_EQ(config.CustomEntries, expected);
    // Lookup folds case and gives the first matching entry, so the second PACMAN line never wins;
    // a game with no line gives the text NOT_FOUND, not an empty string.
    EXPECT_EQ(GetCustomValue(config, "pacman"), "C:\\Games\\pacman.exe");
    EXPECT_EQ(GetCustomValue(config, "PacMan"), "C:\\Games\\pacman.exe");
    EXPECT_EQ(GetCustomValue(config, "galaga"), "NOT_FOUND");
}

// The reverse of the case above: a lower-case line and an upper-case lookup still meet.
TEST(ReadConfig, LowerCaseLineFoundByCustomValue) {
    EXPECT_EQ(GetCustomValue(Read("pacman=p.exe"), "PACMAN"), "p.exe");
}

// Each test gets an empty in-memory file system, no recorded messages and a config at its
// constructor defaults.
class ConfigFiles : public testing::Test {
protected:
    MemoryFileSystem files;
    RecordingMessageBoxes messages;
    int pointerShown = 0;
    // C:\QuelixFE is the folder a missing-file message names before the file; the callback only
    // counts its calls, checked once for the missing file below.
    ConfigReadContext context{files, &messages, "C:\\QuelixFE", [this] { ++pointerShown; }};
    FrontEndConfig config;

    // Switches configuration: reset to defaults, remember the path, then read the file. A failed
    // ASSERT_TRUE inside this void helper returns from the helper only, and the test goes on.
    void Activate(std::string_view path) {
        ResetConfiguration(config);
        config.path = path;
        ASSERT_TRUE(LoadConfigFile(config, path, context));
    }
};

// Within one read each EXT line adds an item; the second load starts the list over instead of
// appending ISO after CHD.
TEST_F(ConfigFiles, ExtListEmptiedByEachRead) {
    files.AddFile("a.cfg", "EXT=ZIP\r\nEXT=7Z\r\nEXT=CHD\r\n");
    files.AddFile("b.cfg", "EXT=ISO\r\n");
    ASSERT_TRUE(LoadConfigFile(config, "a.cfg", context));
    EXPECT_EQ(config.EXT, (std::vector<std::string>{"ZIP", "7Z", "CHD"}));
    ASSERT_TRUE(LoadConfigFile(config, "b.cfg", context));
    EXPECT_EQ(config.EXT, (std::vector<std::string>{"ISO"}));
}

// TEMPLATEDIR survives both the reset and the read of b.cfg, which doesn't name it; ROMDIR shows
// that b.cfg really was read.
TEST_F(ConfigFiles, NoneFieldInheritedFromThePreviousConfiguration) {
    files.AddFile("a.cfg", "TEMPLATEDIR=C:\\L\r\n");
    files.AddFile("b.cfg", "ROMDIR=D:\\Roms\r\n");
    Activate("a.cfg");
    Activate("b.cfg");
    EXPECT_EQ(config.TEMPLATEDIR, "C:\\L\\");
    EXPECT_EQ(config.ROMDIR, "D:\\Roms\\");
}

// Without emptying, the first configuration's line for a game would still be found after switching.
TEST_F(ConfigFiles, CustomEntriesOnlyFromTheConfigurationReadLast) {
    files.AddFile("Mame.cfg", "PACMAN=C:\\old\\pacman.exe\r\n");
    files.AddFile("Other.cfg", "GALAGA=g.exe\r\n");
    files.AddFile("Game.cfg", "PACMAN=C:\\new\\pacman.exe\r\n");
    Activate("Mame.cfg");
    // Activating resets first, so the PACMAN line read from Mame.cfg is gone.
    Activate("Other.cfg");
    EXPECT_EQ(GetCustomValue(config, "PACMAN"), "NOT_FOUND");
    EXPECT_EQ(GetCustomValue(config, "GALAGA"), "g.exe");

    Activate("Mame.cfg");
    // The game reset empties the custom entries too, so after Game.cfg its one line is all there
    // is, rather than sitting behind the old PACMAN line.
    ResetConfigurationForGame(config);
    ASSERT_TRUE(LoadConfigFile(config, "Game.cfg", context));
    EXPECT_EQ(GetCustomValue(config, "PACMAN"), "C:\\new\\pacman.exe");
    EXPECT_EQ(config.CustomEntries.size(), 1u);
}

TEST_F(ConfigFiles, MissingFileShowsTheMessageAndChangesNothingElse) {
    config.ROMDIR = "kept\\";
    config.EXT = {"ZIP"};
    EXPECT_FALSE(LoadConfigFile(config, "Quelix.cfg", context));
    ASSERT_EQ(messages.messages.size(), 1u);
    // The text joins the base folder, a backslash and the name as given, then the fixed suffix.
    EXPECT_EQ(messages.messages[0].text, "C:\\QuelixFE\\Quelix.cfg" + std::string(kMissingConfigFileSuffix));
    EXPECT_EQ(messages.messages[0].caption, kMessageBoxTitle);
    EXPECT_EQ(pointerShown, 1);
    EXPECT_EQ(config.ROMDIR, "kept\\");
    EXPECT_TRUE(config.EXT.empty());
    EXPECT_TRUE(config.CustomEntries.empty());
}

// A file that exists but can't be read gives the same text as a missing one; ROMDIR still holds
// its constructor default, so nothing from the file was applied.
TEST_F(ConfigFiles, UnreadableFileIsReportedLikeAMissingOne) {
    files.AddFile("Locked.cfg", "ROMDIR=x");
    files.SetReadable("Locked.cfg", false);
    EXPECT_FALSE(LoadConfigFile(config, "Locked.cfg", context));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, MissingConfigFileMessage("C:\\QuelixFE", "Locked.cfg"));
    EXPECT_EQ(config.ROMDIR, "C:\\Mame\\ROMS\\");
}

// Stored as QUELIX.CFG, asked for as Quelix.cfg.
TEST_F(ConfigFiles, FileNamesAreMatchedWithoutRegardToCase) {
    files.AddFile("QUELIX.CFG", "SORTED2=YES");
    Activate("Quelix.cfg");
    EXPECT_TRUE(config.SORTED2.Yes());
}

// Keys in the reduced table (COINERDELAY, SCREENSAVERDIR, PASSWORDENABLED, RESOLUTIONX) are
// applied. Keys outside it leave their fields as plugnplay.cfg set them and are kept as custom
// entries instead, upper-cased and in file order, with no message shown.
TEST_F(ConfigFiles, GlobalOverridesUseTheReducedTable) {
    files.AddFile("plugnplay\\plugnplay.cfg", "ROMDIR=D:\\Roms\r\nEXT=ZIP\r\nSLOWDOWN=20\r\n");
    files.AddFile("plugnplay\\global.cfg",
                    "ROMDIR=E:\\Other\r\nEXT=7Z\r\nSLOWDOWN=5\r\nCOINERDELAY=300\r\nSCREENSAVERDIR=S\r\n"
                    "PASSWORDENABLED=YES\r\nconfigname=Global\r\nRESOLUTIONX=800");
    Activate("plugnplay\\plugnplay.cfg");
    ASSERT_TRUE(LoadGlobalOverrides(config, "plugnplay\\global.cfg", context));
    EXPECT_EQ(config.ROMDIR, "D:\\Roms\\");
    EXPECT_EQ(config.EXT, std::vector<std::string>{"ZIP"});
    EXPECT_EQ(config.SLOWDOWN, 20);
    EXPECT_EQ(config.CONFIGNAME, "");
    EXPECT_EQ(config.COINERDELAY, 300);
    EXPECT_EQ(config.SCREENSAVERDIR, "S\\");
    EXPECT_TRUE(config.PASSWORDENABLED.Yes());
    EXPECT_EQ(config.RESOLUTIONX, 800);
    // configname appears upper-cased, and the refused EXT value 7Z never reached the list.
    const std::vector<KeyValue> expected = {
        {"ROMDIR", "E:\\Other"}, {"EXT", "7Z"}, {"SLOWDOWN", "5"}, {"CONFIGNAME", "Global"}};
    EXPECT_EQ(config.CustomEntries, expected);
    EXPECT_TRUE(messages.messages.empty());
}

// Only CONFIGNAME lines count, whatever their case, and the last one wins. The commented line and
// ROMDIR change nothing, and the file is found under a name that differs in case.
TEST_F(ConfigFiles, PointerFileNamesTheConfigurationToActivate) {
    files.AddFile("config.quelix",
                    "// CONFIGNAME=Commented.cfg\r\nROMDIR=ignored\r\nCONFIGNAME=Mame.cfg\r\n"
                    "configname=Jukebox.cfg\r\n");
    EXPECT_TRUE(ReadConfigPointer(config, files, "Config.Quelix"));
    EXPECT_EQ(config.nameToActivate, "Jukebox.cfg");
    EXPECT_EQ(config.ROMDIR, "C:\\Mame\\ROMS\\");
    EXPECT_TRUE(config.CustomEntries.empty());
}

// A missing pointer file returns false and falls back to Quelix.cfg; a file with no CONFIGNAME
// returns true and keeps whatever name was there.
TEST_F(ConfigFiles, PointerFileMissingOrWithoutNameGivesTheMainConfiguration) {
    config.nameToActivate = "Old.cfg";
    EXPECT_FALSE(ReadConfigPointer(config, files, "config.quelix"));
    EXPECT_EQ(config.nameToActivate, "Quelix.cfg");

    files.AddFile("module.pnp", "ROMDIR=x\r\n");
    config.nameToActivate = "Old.cfg";
    EXPECT_TRUE(ReadConfigPointer(config, files, "module.pnp"));
    EXPECT_EQ(config.nameToActivate, "Old.cfg");
}

// Gives the raw text of the first uncommented line for the key, matched whatever its case, with no
// folder backslash added; a missing key or file gives an empty string and shows no message.
TEST_F(ConfigFiles, LookUpConfigKeyGivesTheFirstValueAsWritten) {
    files.AddFile("Neo.cfg", "// CUSTOMDIR1=commented\r\ncustomdir1=D:\\Neo\\C1\r\nCUSTOMDIR1=second\r\n");
    EXPECT_EQ(LookUpConfigKey(files, "neo.cfg", "CUSTOMDIR1"), "D:\\Neo\\C1");
    EXPECT_EQ(LookUpConfigKey(files, "Neo.cfg", "CUSTOMDIR2"), "");
    EXPECT_EQ(LookUpConfigKey(files, "Missing.cfg", "CUSTOMDIR1"), "");
    EXPECT_TRUE(messages.messages.empty());
}

// Access by name goes through the same conversion as a file line: romdir gains its backslash, each
// EXT call adds an item, and reading the list back joins the items with commas. A name outside the
// table is refused and, unlike a file line, not kept as a custom entry.
TEST(ConfigByName, GetAndSetLikeAFileLine) {
    FrontEndConfig config;
    EXPECT_TRUE(SetConfigValue(config, "romdir", "D:\\R"));
    EXPECT_TRUE(SetConfigValue(config, "ResolutionX", "1024"));
    EXPECT_TRUE(SetConfigValue(config, "EXT", "ZIP"));
    EXPECT_TRUE(SetConfigValue(config, "EXT", "7Z"));
    EXPECT_FALSE(SetConfigValue(config, "PACMAN", "x"));
    EXPECT_TRUE(config.CustomEntries.empty());
    EXPECT_EQ(GetConfigValue(config, "RomDir"), "D:\\R\\");
    EXPECT_EQ(GetConfigValue(config, "RESOLUTIONX"), "1024");
    EXPECT_EQ(GetConfigValue(config, "ext"), "ZIP,7Z");
    EXPECT_EQ(GetConfigValue(config, "PACMAN"), std::nullopt);
}

TEST(ConfigByName, FileValueReadsBackToTheSameField) {
    const FrontEndConfig config =
        Read("ROMDIR=D:\\Roms\\\r\nSNAPDIR=\r\nSCREENSAVERVIDEODIR=C:\\v\\\r\nSLOWDOWN=7");
    for (const ConfigKeyInfo& info : ConfigKeyTable()) {
        if (info.type == ConfigValueType::List || !info.hasDefault)
            continue;
        // An empty folder default ("") has no line that reads back to it: "KEY=" gives "\".
        if (info.type == ConfigValueType::Folder && (config.*info.text).empty())
            continue;
        // Each key's file value is written as its own line and read into a fresh config, whose
        // stored value must match the original's.
        const std::string line = std::string(info.key) + "=" + *GetConfigFileValue(config, info.key);
        EXPECT_EQ(GetConfigValue(Read(line), info.key), GetConfigValue(config, info.key)) << line;
    }
    EXPECT_EQ(GetConfigFileValue(config, "ROMDIR"), "D:\\Roms\\");
    // SNAPDIR= stored a lone backslash, whose file value is empty again.
    EXPECT_EQ(GetConfigFileValue(config, "SNAPDIR"), "");
    // This key gains no backslash when read, so none is removed here.
    EXPECT_EQ(GetConfigFileValue(config, "SCREENSAVERVIDEODIR"), "C:\\v\\");
    EXPECT_EQ(GetConfigFileValue(config, "PACMAN"), std::nullopt);
}

// A fixed byte sequence, so any failure repeats; among that many lines at least one must end up as
// a custom entry.
TEST(ReadConfig, BinaryGarbageNeverCrashes) {
    std::string garbage;
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 131 + 7) % 256);
    const FrontEndConfig config = Read(garbage);
    EXPECT_FALSE(config.CustomEntries.empty());
}

} // namespace
} // namespace quelix
