#include "tools/gp49mode/gp49mode.h"

#include "platform/ledwiz/fake_transport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quelix {
namespace {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

Outcome Gp49(ledwiz::FakeTransport& fake, std::vector<std::string> arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunGp49Mode(arguments, fake, out, err);
    return {code, out.str(), err.str()};
}

TEST(Gp49ModeTest, SetsTheUnitsMode) {
    ledwiz::FakeTransport fake;
    fake.Plug(7, false);
    fake.Plug(10, false);
    EXPECT_EQ(Gp49(fake, {"7", "3"}).code, kGp49Ok);
    EXPECT_EQ(Gp49(fake, {"4", "12"}).code, kGp49Ok) << "unit 4 is id 10";
    EXPECT_EQ(fake.WrittenTo(7), (std::vector<ledwiz::Report>{ledwiz::EncodeGpWizMode(3)}));
    EXPECT_EQ(fake.WrittenTo(10), (std::vector<ledwiz::Report>{ledwiz::EncodeGpWizMode(12)}));
    const Outcome absent = Gp49(fake, {"8", "3"});
    EXPECT_EQ(absent.code, kGp49NotFound);
    EXPECT_NE(absent.err.find("not found"), std::string::npos);
}

TEST(Gp49ModeTest, BadArguments) {
    ledwiz::FakeTransport fake;
    fake.Plug(7, false);
    const std::vector<std::vector<std::string>> cases = {
        {}, {"7"}, {"7", "3", "4"}, {"5", "3"}, {"11", "3"}, {"0", "3"}, {"7", "256"}, {"7", "-1"},
        {"x", "3"}, {"7", "3x"}, {"7", "3", "--timeout", "0"}, {"7", "3", "--timeout"},
    };
    for (const auto& arguments : cases) {
        const Outcome run = Gp49(fake, arguments);
        EXPECT_EQ(run.code, kGp49Usage) << ::testing::PrintToString(arguments);
        EXPECT_NE(run.err.find("usage:"), std::string::npos);
    }
    EXPECT_TRUE(fake.WrittenTo(7).empty());
}

TEST(Gp49ModeTest, TimeLimitAndList) {
    ledwiz::FakeTransport fake;
    fake.Plug(9, false);
    fake.Plug(0xF0, false);
    fake.HoldWrites();
    EXPECT_EQ(Gp49(fake, {"9", "2", "--timeout", "20"}).code, kGp49TimedOut);
    fake.ReleaseWrites();
    const Outcome list = Gp49(fake, {"--list"});
    EXPECT_EQ(list.code, kGp49Ok);
    EXPECT_NE(list.out.find("GP-Wiz49 unit 9: present"), std::string::npos);
    EXPECT_NE(list.out.find("GP-Wiz49 unit 7: absent"), std::string::npos);
    EXPECT_NE(list.out.find("LED-Wiz board 1: present"), std::string::npos);
}

} // namespace
} // namespace quelix
