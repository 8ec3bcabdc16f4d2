// The argument lists of the emulator, the command templates and per-game command lines: the forms the
// switches give, the placeholders, and values that must stay one argument whatever they hold.
#include "frontend/app/launch/launch_command.h"
#include "formats/config/front_end_config.h"
#include "platform/memory_file_system.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

using Arguments = std::vector<std::string>;

// Starts from the reset defaults so each test overrides only the switches it checks.
FrontEndConfig Configured() {
    FrontEndConfig config;
    ResetConfiguration(config);
    return config;
}

// Placeholders expand inside each argument. "[ROMDIR][ROMNAME].[ROMEXT]" becomes the single
// argument "C:\Mame\ROMS\pacmanf.ZIP", and the log line joins the arguments with spaces.
TEST(LaunchCommandTest, TheTemplateOfTheCloneExampleExpandsArgumentByArgument) {
    MemoryFileSystem files;
    TemplateValues values;
    values.romName = "pacmanf";
    values.romExtension = "ZIP";
    values.romDir = "C:\\Mame\\ROMS\\";
    values.cloneOf = "puckman";
    const char* pattern = "run.bat [ROMNAME] [ROMDIR][ROMNAME].[ROMEXT] [CLONEOF]";
    auto command = TemplateCommand(pattern, values, files);
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->arguments, (Arguments{"run.bat", "pacmanf", "C:\\Mame\\ROMS\\pacmanf.ZIP", "puckman"}));
    EXPECT_EQ(command->logLine, "run.bat pacmanf C:\\Mame\\ROMS\\pacmanf.ZIP puckman");

    // A game missing from the clone list: the last argument is there, empty.
    values.cloneOf.clear();
    // An empty clone name still leaves four arguments, the last one empty, so argument positions
    // never shift.
    command = TemplateCommand(pattern, values, files);
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->arguments.back(), "");
    EXPECT_EQ(command->arguments.size(), 4u);
}

TEST(LaunchCommandTest, PlaceholdersAreExactAndTheLoadConfigurationCommandHasOnlyItsOwn) {
    // Positional fields: rom name, extension, rom folder, clone, configuration path,
    // load-configuration flag. Matching is case-sensitive, so "[romname]" stays as written.
    // "[CONFIG]" stays when the flag is false.
    TemplateValues values{"pong", "zip", "roms\\", "parent", "C:\\cab\\Quelix.cfg", false};
    EXPECT_EQ(ExpandPlaceholders("[ROMNAME]/[romname]/[CONFIG]/[CLONEOF]", values), "pong/[romname]/[CONFIG]/parent");
    // A value is not searched again for the placeholders after it.
    values.romName = "[ROMEXT]";
    // "[ROMNAME]" becomes "[ROMEXT]", which is then replaced by the extension, giving "zip".
    EXPECT_EQ(ExpandPlaceholders("[ROMNAME]", values), "zip");
    // With the flag set, only "[CONFIG]" and "[ROMDIR]" expand; "[ROMNAME]" and "[CLONEOF]" stay
    // literal.
    values.loadConfiguration = true;
    EXPECT_EQ(ExpandPlaceholders("[ROMNAME] [CONFIG] [ROMDIR] [CLONEOF]", values),
              "[ROMNAME] C:\\cab\\Quelix.cfg roms\\ [CLONEOF]");
}

// NOEMULATOR drops the program from the arguments. QUOTEPARAMS changes only the log line, never
// the arguments. The log names the program by file name alone, and the working folder is the
// program's folder in all four forms.
TEST(LaunchCommandTest, TheEmulatorsFourCommandLineForms) {
    struct Case {
        const char* noEmulator;
        const char* quote;
        const char* logLine;
        Arguments arguments;
    } cases[] = {
        {"NO", "YES", "MAME.exe \"C:\\Mame\\ROMS\\pacman.ZIP\"", {"C:\\MAME\\MAME.exe", "C:\\Mame\\ROMS\\pacman.ZIP"}},
        {"NO", "NO", "MAME.exe C:\\Mame\\ROMS\\pacman.ZIP", {"C:\\MAME\\MAME.exe", "C:\\Mame\\ROMS\\pacman.ZIP"}},
        {"YES", "YES", "\"C:\\Mame\\ROMS\\pacman.ZIP\"", {"C:\\Mame\\ROMS\\pacman.ZIP"}},
        {"YES", "NO", "C:\\Mame\\ROMS\\pacman.ZIP", {"C:\\Mame\\ROMS\\pacman.ZIP"}},
    };
    MemoryFileSystem files; // gives paths back as they are written
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.noEmulator) + c.quote);
        FrontEndConfig config = Configured();
        config.PASSONLYROMNAME = YesNoFlag("NO");
        config.PASSFULLPATH = YesNoFlag("NO");
        config.USEROMEXTENSION = YesNoFlag("YES");
        config.QUOTEPARAMS = YesNoFlag(c.quote);
        config.NOEMULATOR = YesNoFlag(c.noEmulator);
        config.MAMEEXE = "C:\\MAME\\MAME.exe";
        config.ROMDIR = "C:\\Mame\\ROMS\\";
        config.ROMEXTENSION = "ZIP";
        // The entry gives the rom name, no extension of its own, no translation and an empty last
        // field.
        GameCommandResult result = GameCommand(config, {"pacman", "", std::nullopt, ""}, files);
        ASSERT_TRUE(result.command.has_value());
        EXPECT_EQ(result.command->logLine, c.logLine);
        EXPECT_EQ(result.command->arguments, c.arguments);
        EXPECT_EQ(result.command->workingFolder, "C:\\MAME");
    }
}

// Switches written in MAMEEXE become separate arguments. Each rom string, whatever characters it
// holds, is appended verbatim as exactly one argument, in both the game command and a template.
TEST(LaunchCommandTest, TheRomArgumentIsOneArgumentWhateverItHolds) {
    MemoryFileSystem files;
    FrontEndConfig config = Configured();
    config.MAMEEXE = "/usr/games/mame -video none -sound none";
    config.PASSONLYROMNAME = YesNoFlag("YES");
    for (const char* rom : {"pong", "two words", "quote\"inside", "semi;colon", "$(reboot)", "`id`", "-rompath",
                            "back\\slash\\", "'single'", "a&b|c>d"}) {
        SCOPED_TRACE(rom);
        GameCommandResult result = GameCommand(config, {rom, "", std::nullopt, ""}, files);
        ASSERT_TRUE(result.command.has_value());
        EXPECT_EQ(result.command->arguments, (Arguments{"/usr/games/mame", "-video", "none", "-sound", "none", rom}));
        EXPECT_EQ(result.command->workingFolder, "/usr/games");

        TemplateValues values;
        values.romName = rom;
        // Prefix text and a placeholder in the same template word stay one argument, e.g.
        // "--game=pong".
        auto command = TemplateCommand("tool --game=[ROMNAME] [ROMNAME]", values, files);
        ASSERT_TRUE(command.has_value());
        EXPECT_EQ(command->arguments, (Arguments{"tool", std::string("--game=") + rom, rom}));
    }
}

// With MULTIEXTENSION YES the entry's "nes" is used; with NO the configured "zip" replaces it.
TEST(LaunchCommandTest, ExtensionFolderAndTranslationFollowTheSwitches) {
    MemoryFileSystem files;
    FrontEndConfig config = Configured();
    config.MAMEEXE = "emu\\fceux";
    config.ROMDIR = "roms\\";
    config.ROMEXTENSION = "zip";
    config.USEROMEXTENSION = YesNoFlag("YES");
    config.MULTIEXTENSION = YesNoFlag("YES");
    // The selected entry's own extension.
    auto own = GameCommand(config, {"smb", "nes", std::nullopt, ""}, files);
    ASSERT_TRUE(own.command);
    EXPECT_EQ(own.command->arguments.back(), "roms\\smb.nes");
    config.MULTIEXTENSION = YesNoFlag("NO");
    auto configured = GameCommand(config, {"smb", "nes", std::nullopt, ""}, files);
    ASSERT_TRUE(configured.command);
    EXPECT_EQ(configured.command->arguments.back(), "roms\\smb.zip");

    // The relative folder "..\roms\" comes back as "../roms/smb.zip" through this file system.
    config.USERELATIVEROMDIR = YesNoFlag("YES");
    config.RELATIVEROMDIR = "..\\roms\\";
    auto relative = GameCommand(config, {"smb", "", std::nullopt, ""}, files);
    ASSERT_TRUE(relative.command);
    EXPECT_EQ(relative.command->arguments.back(), "../roms/smb.zip");

    // With translation on, the translated name replaces the whole rom argument. A missing
    // translation or "NOT_FOUND" cancels the launch with neither a command nor an error.
    config.USETRANSFILE = YesNoFlag("YES");
    auto translated = GameCommand(config, {"smb", "", std::string("Super Mario"), ""}, files);
    ASSERT_TRUE(translated.command);
    EXPECT_EQ(translated.command->arguments.back(), "Super Mario");
    for (std::optional<std::string> missing : {std::optional<std::string>(), std::optional<std::string>("NOT_FOUND")}) {
        auto cancelled = GameCommand(config, {"smb", "", missing, ""}, files);
        EXPECT_TRUE(cancelled.cancelled);
        EXPECT_FALSE(cancelled.command.has_value());
        EXPECT_FALSE(cancelled.error.has_value());
    }
}

// An unbalanced quote in MAMEEXE is reported with that setting's text as the error line, and an
// empty MAMEEXE is also an error. A template with an open quote, an empty template or a blank raw
// command gives no command. A raw command is split by the quoting rules, so the quoted tool path
// stays whole.
TEST(LaunchCommandTest, UnreadableSettingsAreErrorsNotGuesses) {
    MemoryFileSystem files;
    FrontEndConfig config = Configured();
    config.MAMEEXE = "/usr/games/mame -rompath \"/roms";
    GameCommandResult result = GameCommand(config, {"pong", "", std::nullopt, ""}, files);
    EXPECT_FALSE(result.command.has_value());
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(result.error->line, config.MAMEEXE);
    config.MAMEEXE = "";
    EXPECT_TRUE(GameCommand(config, {"pong", "", std::nullopt, ""}, files).error.has_value());

    TemplateValues values;
    EXPECT_FALSE(TemplateCommand("post \"[ROMNAME]", values, files).has_value());
    EXPECT_FALSE(TemplateCommand("", values, files).has_value());
    EXPECT_FALSE(RawCommand("  ", files).has_value());
    auto raw = RawCommand("\"C:\\Tools\\my tool.exe\" /x \"a b\"", files);
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(raw->arguments, (Arguments{"C:\\Tools\\my tool.exe", "/x", "a b"}));
}

} // namespace
} // namespace quelix
