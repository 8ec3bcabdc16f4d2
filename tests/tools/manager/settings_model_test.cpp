// Loading then saving a configuration never changes what the front end reads from it: files the
// manager wrote come back byte for byte, hand-written ones record for record through the front end's
// own reader.
#include "tools/manager/settings_model.h"

#include "formats/config/front_end_config.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace quelix {
namespace {

FrontEndConfig ReadAsFrontEnd(std::string_view text) {
    FrontEndConfig config = ConfigDefaults();
    ApplyConfigText(config, text, ConfigKeyTableKind::Full);
    return config;
}

// Every field of the two records, and the custom entries of each key in their order (the front end
// looks custom entries up by key, the first of a key winning).
void ExpectSameMeaning(std::string_view before, std::string_view after) {
    const FrontEndConfig a = ReadAsFrontEnd(before);
    const FrontEndConfig b = ReadAsFrontEnd(after);
    for (const ConfigKeyInfo& info : ConfigKeyTable())
        EXPECT_EQ(GetConfigValue(a, info.key), GetConfigValue(b, info.key)) << info.key;
    auto byKey = [](const FrontEndConfig& config) {
        std::map<std::string, std::vector<std::string>> entries;
        for (const KeyValue& entry : config.CustomEntries)
            entries[entry.key].push_back(entry.value);
        return entries;
    };
    EXPECT_EQ(byKey(a), byKey(b));
}

std::string RoundTrip(std::string_view text) {
    return FormatConfiguration(ParseConfiguration(text));
}

std::string ReadDemo() {
    std::ifstream file(QUELIX_SOURCE_DIR "/demo/Quelix.cfg", std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// A hand-written file with every key of the front end, each with a value other than its default,
// and lines the manager has no control for.
std::string EveryKeyFile() {
    std::string text = "// written by hand\r\npacman=C:\\emu\\run.bat\r\n";
    int n = 0;
    for (const ConfigKeyInfo& info : ConfigKeyTable()) {
        ++n;
        std::string value;
        switch (info.type) {
        case ConfigValueType::Flag:
            value = n % 3 == 0 ? "yes" : (n % 3 == 1 ? "YES" : "NO");
            break;
        case ConfigValueType::Integer:
        case ConfigValueType::Duration:
        case ConfigValueType::Colour:
            value = std::to_string(n * 7) + (n % 4 == 0 ? "ms" : "");
            break;
        case ConfigValueType::List:
            text += "EXT=7Z\r\n";
            value = "CHD";
            break;
        default:
            value = std::string("C:\\Value ") + info.key;
        }
        text += std::string(n % 2 ? info.key : LowerCase1252(info.key)) + "=" + value + "\r\n";
    }
    text += "ROMDIR = C:\\spaced\r\nno equals sign\r\n=starts with equals\r\n\r\nPACMAN=second\r\n";
    return text;
}

TEST(ConfigurationRoundTrip, DemoCabinetKeepsItsMeaningAndASavedFileIsStable) {
    const std::string demo = ReadDemo();
    ASSERT_NE(demo.find("CONFIGNAME"), std::string::npos);
    const std::string saved = RoundTrip(demo);
    ExpectSameMeaning(demo, saved);
    EXPECT_EQ(RoundTrip(saved), saved);
    // The comment line survives.
    EXPECT_NE(saved.find("// The demo cabinet"), std::string::npos);
}

TEST(ConfigurationRoundTrip, EveryKeyWrittenByHandKeepsItsMeaning) {
    const std::string hand = EveryKeyFile();
    const std::string saved = RoundTrip(hand);
    ExpectSameMeaning(hand, saved);
    EXPECT_EQ(RoundTrip(saved), saved);
    // Values go back exactly as written, "yes" and "12ms" included.
    const std::string upper = UpperCase1252(saved);
    EXPECT_NE(upper.find("\r\nGREETINGS="), std::string::npos);
    EXPECT_NE(upper.find("\r\nLOADSLEEP="), std::string::npos);
    EXPECT_NE(saved.find("\r\nno equals sign\r\n=starts with equals\r\n\r\n"), std::string::npos);
}

TEST(ConfigurationRoundTrip, CrOnlyLineEndsAreReadAsLines) {
    const std::string text = "ROMDIR=D:\\Roms\rSORTED=NO\rpacman=x.bat\r";
    const ManagerSettings settings = ParseConfiguration(text);
    EXPECT_EQ(settings.Value("ROMDIR"), "D:\\Roms");
    EXPECT_FALSE(settings.IsOn("SORTED"));
    ExpectSameMeaning(text, FormatConfiguration(settings));
}

TEST(ConfigurationRoundTrip, EmptyFileIsWrittenWithTheFrontEndDefaults) {
    const std::string saved = RoundTrip("");
    ExpectSameMeaning("", saved);
    EXPECT_NE(saved.find("\r\nLAYOUTORIENTATION=1\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\r\nFONTHEIGHTDIVISOR=1\r\n"), std::string::npos);
    // Keys the front end leaves as the previous configuration had them are not invented.
    for (const char* key :
         {"\nTEMPLATEDIR=", "\nRELATIVEROMDIR=", "\nPASSWORDENABLED=", "\nCUSTOM1COMMAND=", "\nCONFIGNAME="})
        EXPECT_EQ(saved.find(key), std::string::npos) << key;
    // A folder whose default is empty cannot be written: "X=" would read back as "\".
    EXPECT_EQ(saved.find("CUSTOM1VIDEODIR="), std::string::npos);
}

TEST(ConfigurationModel, AKindIsChosenOnlyByExactlyYes) {
    struct Case {
        const char* line;
        const char* key;
        bool on;
    };
    for (const Case& c : {Case{"IsSelectionScreen=no", "ISSELECTIONSCREEN", false},
                          Case{"IsSelectionScreen=YES", "ISSELECTIONSCREEN", true},
                          Case{"JukeBox=yes", "JUKEBOX", false}, Case{"VIDEO=YES", "VIDEO", true},
                          Case{"SHUTDOWN=yes", "SHUTDOWN", false},
                          // Read by the front end as on unless exactly "NO".
                          Case{"RANDOMSTART=yes", "RANDOMSTART", true}, Case{"EXCLUSIFMODE=", "EXCLUSIFMODE", true}}) {
        const ManagerSettings settings = ParseConfiguration(c.line);
        EXPECT_EQ(settings.IsOn(c.key), c.on) << c.line;
        // And it goes back as it was.
        EXPECT_NE(FormatConfiguration(settings).find(std::string(c.line).substr(std::string(c.line).find('='))),
                  std::string::npos)
            << c.line;
    }
}

TEST(ConfigurationRoundTrip, KnownKeysMixedWithTheExtensionListAndOtherLines) {
    std::ifstream file(QUELIX_SOURCE_DIR "/fuzz/corpus/config_file/60b82c4429e0ffb6b34a6f208468e8126553512d",
                       std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    const std::string saved = RoundTrip(bytes.str());
    ExpectSameMeaning(bytes.str(), saved);
    EXPECT_EQ(RoundTrip(saved), saved);
}

TEST(ConfigurationModel, OutOfRangeValuesAreKeptWithANote) {
    std::vector<std::string> notes;
    const ManagerSettings settings =
        ParseConfiguration("SCREENSAVER=YES\r\nSCREENSAVERDELAY=180\r\nCREDITCOINCOUNTER1=250\r\nPAGEJUMP=-7\r\n"
                           "COINERDELAY=12ms\r\n",
                           &notes);
    const std::string saved = FormatConfiguration(settings);
    EXPECT_NE(saved.find("SCREENSAVERDELAY=180\r\n"), std::string::npos);
    EXPECT_NE(saved.find("CREDITCOINCOUNTER1=250\r\n"), std::string::npos);
    EXPECT_NE(saved.find("COINERDELAY=12ms\r\n"), std::string::npos);
    ASSERT_EQ(notes.size(), 3u); // PAGEJUMP is unbounded
    EXPECT_EQ(notes[0].rfind("SCREENSAVERDELAY=180", 0), 0u);
}

TEST(ConfigurationModel, ConditionalLinesFollowTheirSwitch) {
    ManagerSettings settings = ParseConfiguration("");
    std::string saved = FormatConfiguration(settings);
    for (const char* key : {"SCREENSAVER=", "SCREENSAVERDELAY=", "PASSWORD=", "CREDITSFONT=", "GPWIZFRONTENDMODE=",
                            "AUTOROTATE=", "IsSelectionScreen=", "MULTIEXTENSION=", "GAMEDEMODELAY="})
        EXPECT_EQ(saved.find(std::string("\n") + key), std::string::npos) << key;
    settings.SetFlag("SCREENSAVER", true);
    settings.SetFlag("PASSWORDENABLED", true);
    settings.extensions = {"ZIP", "7Z"};
    settings.SetFlag("MULTIEXTENSION", true);
    saved = FormatConfiguration(settings);
    EXPECT_NE(saved.find("\r\nSCREENSAVER=YES\r\nSCREENSAVERDELAY=180\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\r\nPASSWORDENABLED=YES\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\r\nPASSWORD=MKXQTB\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\r\nMULTIEXTENSION=YES\r\nEXT=ZIP\r\nEXT=7Z\r\n"), std::string::npos);
}

// Keys the manager now offers that older files never had: a file without them saves without them
// (so it stays byte for byte what it was); one with them keeps them as settings, not as other lines.
TEST(ConfigurationModel, NewlyOfferedKeysAreWrittenOnlyOnceSet) {
    for (const char* key : {"GPWIZTIMEOUT", "MAINTENANCEPROGRAM"}) {
        const SettingInfo* info = FindSetting(key);
        ASSERT_NE(info, nullptr) << key;
        EXPECT_NE(info->control, SettingControl::Custom) << key;
    }
    ManagerSettings settings = ParseConfiguration("ROMDIR=C:\\Roms\r\n");
    std::string saved = FormatConfiguration(settings);
    EXPECT_EQ(saved.find("GPWIZTIMEOUT"), std::string::npos);
    EXPECT_EQ(saved.find("MAINTENANCEPROGRAM"), std::string::npos);
    EXPECT_EQ(settings.Number("GPWIZTIMEOUT"), 10000); // the front end's default is shown

    const std::string text = "gpwiztimeout=2500ms\r\nMAINTENANCEPROGRAM=tools\\service.sh\r\n";
    settings = ParseConfiguration(text);
    EXPECT_TRUE(settings.otherLines.empty());
    EXPECT_EQ(settings.Value("GPWIZTIMEOUT"), "2500ms");
    saved = FormatConfiguration(settings);
    ExpectSameMeaning(text, saved);
    EXPECT_NE(saved.find("\r\nMAINTENANCEPROGRAM=tools\\service.sh\r\n"), std::string::npos);

    settings = ParseConfiguration("");
    settings.Set("GPWIZTIMEOUT", "300");
    settings.Set("MAINTENANCEPROGRAM", "service.sh");
    const FrontEndConfig read = ReadAsFrontEnd(FormatConfiguration(settings));
    EXPECT_EQ(read.GPWIZTIMEOUT, 300);
    EXPECT_EQ(read.MAINTENANCEPROGRAM, "service.sh");
}

TEST(ConfigurationModel, OtherLinesFollowTheResolutionInTheirOrder) {
    const std::string saved = RoundTrip("CHECKGAME=NO\r\npacman=C:\\emu\\run.bat\r\n//note=x\r\nRESOLUTIONX=800\r\n");
    const size_t resolution = saved.find("AVGAIDX=");
    const size_t pacman = saved.find("pacman=C:\\emu\\run.bat\r\n");
    EXPECT_EQ(resolution, std::string::npos); // AVGAIDX is the manager's own: not invented
    const size_t resolutionY = saved.find("RESOLUTIONY=480\r\n");
    ASSERT_NE(resolutionY, std::string::npos);
    ASSERT_NE(pacman, std::string::npos);
    EXPECT_LT(resolutionY, pacman);
    EXPECT_NE(saved.find("CHECKGAME=NO\r\npacman=C:\\emu\\run.bat\r\n//note=x\r\n"), std::string::npos);
}

TEST(ConfigurationModel, ValuesAreNotCarriedOverFromAnotherFile) {
    const ManagerSettings first = ParseConfiguration("TEMPLATEDIR=C:\\L\r\nFONTRATIO=9\r\n");
    EXPECT_EQ(first.Value("TEMPLATEDIR"), "C:\\L");
    const ManagerSettings second = ParseConfiguration("ROMDIR=x\r\n");
    EXPECT_FALSE(second.Present("TEMPLATEDIR"));
    EXPECT_EQ(second.Value("FONTRATIO"), "4");
}

TEST(ConfigurationModel, BinaryGarbageLosesNothing) {
    std::string garbage;
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 7919) % 256);
    std::vector<std::string> notes;
    const ManagerSettings settings = ParseConfiguration(garbage, &notes);
    const std::string saved = FormatConfiguration(settings);
    ExpectSameMeaning(garbage, saved);
    EXPECT_FALSE(notes.empty());
}

// The front end reads a line without "=" as a key whose value is the line itself; the manager's own
// line for that key must not override it (or be overridden) after a save.
TEST(ConfigurationModel, ALineWithoutEqualsKeepsItsMeaningForItsKey) {
    for (const char* text : {"CREDITS", "credits\r\n", "ROMDIR=C:\\R\r\nCREDITS\r\nROMDIR\r\n", "EXT\r\n",
                             "no equals sign\r\n"}) {
        SCOPED_TRACE(text);
        const std::string saved = RoundTrip(text);
        ExpectSameMeaning(text, saved);
        EXPECT_EQ(RoundTrip(saved), saved);
    }
}

// The front end keeps every line of a key it has no field for and answers the first: the manager shows
// that one, and the later lines stay in the file in their order.
TEST(ConfigurationModel, ARepeatedCustomKeyKeepsEveryLineAndShowsTheFirst) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"START2CREDITS=1\r\nSTART2CREDITS=0\r\n", "1"},
        {"START2CREDITS\nSTART2CREDITS", "START2CREDITS"},
        {"start2credits=2\r\nROMDIR=C:\\R\r\nSTART2CREDITS=3\r\nSTART2CREDITS=4\r\n", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseConfiguration(c.text).Value("START2CREDITS"), c.shown);
        const std::string saved = RoundTrip(c.text);
        ExpectSameMeaning(c.text, saved);
        EXPECT_EQ(RoundTrip(saved), saved);
    }
}

TEST(ConfigurationModel, LineBreaksTypedIntoAFieldCannotMakeANewSetting) {
    ManagerSettings settings = ParseConfiguration("");
    settings.Set("ROMDIR", "C:\\x\r\nPASSWORDENABLED=NO");
    bool stripped = false;
    const std::string saved = FormatConfiguration(settings, &stripped);
    EXPECT_TRUE(stripped);
    EXPECT_EQ(saved.find("\nPASSWORDENABLED"), std::string::npos);
}

TEST(SettingsTable, HoldsTheHundredOddKeysOnce) {
    EXPECT_GE(SettingsTable().size(), 130u);
    std::map<std::string, int> seen;
    for (const SettingInfo& info : SettingsTable()) {
        EXPECT_EQ(++seen[info.upperKey], 1) << info.key;
        EXPECT_EQ(FindSetting(info.key), &info);
        if (info.rule == WriteRule::WhenOn) {
            EXPECT_NE(FindSetting(info.condition), nullptr) << info.key;
        }
    }
}

} // namespace
} // namespace quelix

namespace quelix {
namespace {

TEST(EnableRules, ThePictureFolderShowsForTheFolderModeOrTheSlideShow) {
    const struct {
        bool folderMode, slideShow, screenSaver;
        bool folderVisible, delayEnabled;
    } cases[] = {
        {false, false, false, false, false},
        {true, false, false, true, false},
        {false, true, true, true, true},
        {true, true, true, true, true},
        {false, false, true, false, true},
    };
    for (const auto& c : cases) {
        const auto states = EvaluateEnableRules([&](std::string_view condition) {
            if (condition == "SAVERFOLDER")
                return c.folderMode;
            if (condition == "SCREENSAVERMUSIC")
                return c.slideShow;
            if (condition == "SCREENSAVER")
                return c.screenSaver;
            return false;
        });
        auto state = [&](std::string_view target) {
            for (const auto& [name, s] : states) {
                if (name == target)
                    return s;
            }
            ADD_FAILURE() << "no rule for " << target;
            return ControlState{};
        };
        for (const char* target : {"SCREENSAVERDIR", "SCREENSAVEREXTENSION"}) {
            EXPECT_TRUE(state(target).decidesVisible);
            EXPECT_EQ(state(target).visible, c.folderVisible) << target << c.folderMode << c.slideShow;
        }
        EXPECT_EQ(state("SCREENSAVERDELAY").enabled, c.delayEnabled);
        EXPECT_FALSE(state("SCREENSAVERDELAY").decidesVisible);
    }
}

TEST(EnableRules, EveryRuleNamesAControlAndACondition) {
    for (const EnableRule& rule : EnableRules()) {
        const std::string target = rule.target;
        const bool windowChoice = target == "SAVERSNAPSHOTS" || target == "SAVERFOLDER";
        EXPECT_TRUE(windowChoice || FindSetting(target)) << target;
        const std::string condition = rule.condition;
        EXPECT_TRUE(condition == "SAVERFOLDER" || condition == "SAVERSNAPSHOTS" || FindSetting(condition)) << condition;
    }
}

TEST(SettingsTable, FieldsSetOnlyByTheirChooserAreNeverTyped) {
    for (const char* key : {"CUSTOM1VIDEODIR", "CUSTOM2VIDEODIR", "RELATIVEROMDIR", "PLUGINDIR", "SCREENSAVERDIR",
                            "CREDITSDIR", "LEDWIZDIR", "LEDWIZMODESCREENSAVERSCRIPT", "LEDWIZEVENT3SCRIPT"})
        EXPECT_EQ(FindSetting(key)->typing, Typing::Never) << key;
    for (const char* key : {"ROMDIR", "SNAPDIR", "SNAPVIDEODIR", "TEMPLATEDIR", "MARQUEEDIR", "CUSTOMDIR1",
                            "CUSTOMDIR2", "METADATADIR", "PICTURELISTDIR"})
        EXPECT_EQ(FindSetting(key)->typing, Typing::WhenEditable) << key;
    for (const SettingInfo& info : SettingsTable()) {
        // A field no one may type into must have a way in.
        if (info.typing != Typing::Free) {
            EXPECT_TRUE(info.upperKey.find("DIR") != std::string::npos || !info.fileFilter.empty()) << info.upperKey;
        }
    }
}

TEST(SaverMode, ALoadDerivesTheModeFromTheFlagsAndFolders) {
    const struct {
        const char* text;
        SaverMode mode;
    } cases[] = {
        {"SNAPDIR=C:\\Snap\r\nSCREENSAVERDIR= c:\\snap\r\n", SaverMode::Snapshots},
        {"SNAPDIR=C:\\Snap\r\nSCREENSAVERDIR=C:\\Pictures\r\n", SaverMode::Folder},
        {"AUTORUN=YES\r\nSNAPDIR=x\r\nSCREENSAVERDIR=x\r\n", SaverMode::RandomGame},
        {"AUTORUN=YES\r\nSCREENSAVERUSEVIDEO=YES\r\n", SaverMode::Video},
        {"AUTORUN=yes\r\nSNAPDIR=a\r\nSCREENSAVERDIR=b\r\n", SaverMode::Folder}, // "yes" is not "YES"
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaverModeOf(ParseConfiguration(c.text)), c.mode) << c.text;
}

} // namespace
} // namespace quelix
