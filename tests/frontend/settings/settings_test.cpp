#include "frontend/settings/settings.h"

#include "platform/memory_file_system.h"
#include "platform/message_box.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

TEST(Settings, KeyMapSurvivesEveryConfigurationReset) {
    MemoryFileSystem files;
    files.WriteFile("QuelixFe.key", "UP=87\r\nESCAPE=81\r\n");
    files.WriteFile("Quelix.cfg", "UP=1\r\nESCAPE=2\r\nROMDIR=D:\\Roms\r\n");
    Settings settings;
    ASSERT_TRUE(settings.ReadKeys(files));
    const KeyCodes keys = settings.keys;
    const ActionKeyTable actions = settings.actionKeys;
    EXPECT_EQ(actions[kActionUp], 87);
    EXPECT_EQ(actions[kActionEscape], 81);

    RecordingMessageBoxes messages;
    ConfigReadContext context{files, &messages, "C:\\Q", nullptr};
    ResetConfiguration(settings.config);
    ASSERT_TRUE(LoadConfigFile(settings.config, "Quelix.cfg", context));
    ResetConfigurationForGame(settings.config);
    ResetConfiguration(settings.config);
    EXPECT_EQ(settings.keys, keys);
    EXPECT_EQ(settings.actionKeys, actions);
}

TEST(Settings, MissingKeysFileGivesTheDefaultTable) {
    MemoryFileSystem files;
    Settings settings;
    EXPECT_FALSE(settings.ReadKeys(files));
    EXPECT_EQ(settings.actionKeys, BuildActionKeyTable(KeyCodes{}));
    EXPECT_EQ(settings.actionKeys[kActionCoin1], 53);
}

} // namespace
} // namespace quelix
