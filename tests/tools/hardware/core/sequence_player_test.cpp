#include "tools/hardware/core/sequence_player.h"

#include "formats/lighting/sequence_file.h"
#include "platform/ledwiz/fake_transport.h"

#include <gtest/gtest.h>

namespace quelix::hardware {
namespace {

using ledwiz::Levels;

struct Bench {
    Bench() {
        transport.Plug(0xF0);
        transport.Plug(0xF1);
    }
    ledwiz::FakeTransport transport;
    ledwiz::Driver driver{transport, {.reportGap = std::chrono::microseconds(0), .synchronous = true}};
    std::vector<uint32_t> sleeps;
    SequencePlayer player{driver, [this](uint32_t ms) { sleeps.push_back(ms); }};
};

Levels All(int level) {
    Levels levels;
    levels.fill(level);
    return levels;
}

// The levels the board was last sent, read back from its four PBA reports.
std::vector<Levels> PbaLevels(const std::vector<ledwiz::Report>& reports) {
    std::vector<Levels> sent;
    std::vector<ledwiz::Report> pba;
    for (const auto& report : reports)
        if (report[1] != ledwiz::kSbaCommand)
            pba.push_back(report);
    for (size_t i = 0; i + 4 <= pba.size(); i += 4) {
        Levels levels{};
        for (size_t r = 0; r < 4; ++r)
            for (size_t k = 0; k < 8; ++k)
                levels[r * 8 + k] = pba[i + r][k + 1];
        sent.push_back(levels);
    }
    return sent;
}

TEST(SequencePlayer, AFadeFromStartStepsFromZeroAndTheNextPlayFromWhereItEnded) {
    Bench bench;
    SequenceState state;
    ASSERT_EQ(bench.player.Play({FormatFadeLine(1, All(48))}, state), PlayResult::Done);
    auto sent = PbaLevels(bench.transport.WrittenTo(0xF0));
    ASSERT_EQ(sent.size(), 54u) << "53 stepped rounds, then the targets";
    EXPECT_EQ(sent[0], All(1));
    EXPECT_EQ(sent[47], All(48)) << "the 48th round is already at the target";
    EXPECT_EQ(sent[53], All(48));
    EXPECT_EQ(bench.sleeps, std::vector<uint32_t>(53, 0u));
    EXPECT_EQ(state.levels, All(48));

    bench.transport.ClearWritten();
    bench.sleeps.clear();
    ASSERT_EQ(bench.player.Play({"FDEL:5", FormatFadeLine(1, All(40))}, state), PlayResult::Done);
    sent = PbaLevels(bench.transport.WrittenTo(0xF0));
    // Opening the board again may first restore what it last showed; the fade is the last 54.
    ASSERT_GE(sent.size(), 54u);
    sent.erase(sent.begin(), sent.end() - 54);
    EXPECT_EQ(sent[0], All(47)) << "the second play starts from the levels the first left";
    EXPECT_EQ(sent[53], All(40));
    EXPECT_EQ(bench.sleeps, std::vector<uint32_t>(53, 5u));
    EXPECT_EQ(state.fadeDelay, 5u);
}

TEST(SequencePlayer, PlaysEachCommandOnItsBoardAndSkipsUnknownLines) {
    Bench bench;
    SequenceState state;
    std::vector<size_t> shown;
    const std::vector<std::string> lines = {"SBA:2,1,1,0,0,2", "nonsense", "WAIT:250", FormatPbaLine(1, All(7)),
                                            "wait:99"};
    ASSERT_EQ(bench.player.Play(lines, state, [&](size_t i) { shown.push_back(i); }), PlayResult::Done);
    EXPECT_EQ(shown, (std::vector<size_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(bench.sleeps, std::vector<uint32_t>{250});
    const auto board2 = bench.transport.WrittenTo(0xF1);
    ASSERT_EQ(board2.size(), 1u);
    EXPECT_EQ(board2[0], ledwiz::EncodeSba({1, 1, 0, 0}, 2));
    EXPECT_EQ(PbaLevels(bench.transport.WrittenTo(0xF0)), std::vector<Levels>{All(7)});
    EXPECT_EQ(state.levels, All(7));
}

TEST(SequencePlayer, ABoardThatVanishesStopsThePlayWithWordOfIt) {
    Bench bench;
    SequenceState state;
    SequencePlayer player(bench.driver, [&](uint32_t) { bench.transport.Unplug(0xF0); });
    EXPECT_EQ(player.Play({"SBA:1,255,0,0,0,2", "WAIT:100", "SBA:1,0,0,0,0,2"}, state), PlayResult::BoardGone);
    EXPECT_EQ(bench.transport.WrittenTo(0xF0).size(), 1u) << "nothing after the board went";
}

TEST(SequencePlayer, StopEndsThePlayBetweenSteps) {
    Bench bench;
    SequenceState state;
    std::atomic<bool> stop{false};
    SequencePlayer player(bench.driver, [&](uint32_t) { stop = true; });
    EXPECT_EQ(player.Play({"WAIT:100", "SBA:1,255,0,0,0,2"}, state, {}, &stop), PlayResult::Stopped);
    EXPECT_TRUE(bench.transport.WrittenTo(0xF0).empty());
}

TEST(SequencePlayer, SimpleTestSendsLevelsThenStatesAndKeepsTheRememberedLevels) {
    Bench bench;
    EXPECT_EQ(bench.player.PlayOnce(1, All(20), {3, 0, 0, 0}, 4), PlayResult::Done);
    const auto written = bench.transport.WrittenTo(0xF0);
    ASSERT_EQ(written.size(), 5u);
    EXPECT_EQ(written[4], ledwiz::EncodeSba({3, 0, 0, 0}, 4));
}

} // namespace
} // namespace quelix::hardware
