#pragma once
// A test driver session on a cabinet in memory whose subsystems record what the front end asks of
// them, with a launcher that starts fake processes; for tests of the loop and the cabinet session.
#include "frontend/app/test_driver.h"
#include "platform/memory_file_system.h"
#include "recording_hooks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quelix::testing {

class RecordedSessionTest : public ::testing::Test {
protected:
    // Starts the front end on a "Quelix.cfg" holding config.
    void Start(const std::string& config, DriverOptions options = {}) {
        files.AddFile("Quelix.cfg", config);
        options.hooks = subsystems.Wire();
        options.hooks.launch = &launch;
        options.hooks.actions = actionSink;
        session = std::make_unique<DriverSession>(files, options);
        launch.Use(*session);
        ASSERT_TRUE(session->Start());
    }
    void Run(const std::string& script) {
        std::string error;
        auto parsed = ParseDriverScript(script, error);
        ASSERT_TRUE(parsed) << error;
        session->Run(*parsed);
    }
    FrontEnd& Front() { return *session->frontEnd; }
    GameSession& Game() { return *session->game; }

    MemoryFileSystem files;
    RecordingSubsystems subsystems;
    RecordingLaunch launch{subsystems.journal};
    // Where the controls hand their actions; unset, the front end carries them out.
    ActionSink* actionSink = nullptr;
    std::unique_ptr<DriverSession> session;
};

} // namespace quelix::testing
