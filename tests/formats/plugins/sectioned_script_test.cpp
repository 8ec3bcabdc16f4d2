// Sections, declarations and the rewriting of declared names, as layout scripts and plug-ins use them.
#include "formats/plugins/sectioned_script.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

Declarations Declare(std::vector<std::string> integers, std::vector<std::string> strings = {},
                     std::vector<std::string> floats = {}) {
    Declarations d;
    d.names[0] = std::move(integers);
    d.names[1] = std::move(strings);
    d.names[2] = std::move(floats);
    return d;
}

TEST(SectionedScript, SectionsAreFoundByTheirFirstHeaderAndTheFirstEndAfterIt) {
    const std::string text = "x QuelixEvent A\r\nbody a\r\nend QuelixEvent\r\nQuelixEvent A again end QuelixEvent";
    Section a = FindSection(text, "QuelixEvent A", kEventEnd);
    EXPECT_EQ(a.state, Section::State::Found);
    EXPECT_EQ(a.body, "\r\nbody a\r\n");
    EXPECT_EQ(FindSection(text, "QuelixEvent B", kEventEnd).state, Section::State::Missing);
    EXPECT_EQ(FindSection("QuelixEvent B\r\nno end", "QuelixEvent B", kEventEnd).state,
              Section::State::Unterminated);
    // The end marker must come after the header: one before it does not count.
    EXPECT_EQ(FindSection("end QuelixDef QuelixDef CommonFunctions x", kCommonFunctionsHeader, kDefinitionEnd).state,
              Section::State::Unterminated);
}

TEST(SectionedScript, LineEndsOfAnySystemBecomeCrLf) {
    EXPECT_EQ(NormaliseLineEnds("a\nb\r\nc\rd"), "a\r\nb\r\nc\r\nd");
    EXPECT_TRUE(LooksLikeText("plain"));
    EXPECT_FALSE(LooksLikeText(std::string("bin\0ary", 7)));
}

TEST(SectionedScript, DeclarationsAreReadByKindInOrder) {
    Declarations d;
    EXPECT_FALSE(ReadDeclarations("\r\nfloat G_speed;\r\ninteger G_count;\r\nstring G_name ;\r\ninteger G_b;\r\n"
                                  "' integers and G_integerish are no declarations\r\nstring G_integerName;",
                                  d));
    EXPECT_EQ(d.Of(VariableKind::Integer), (std::vector<std::string>{"G_count", "G_b"}));
    EXPECT_EQ(d.Of(VariableKind::String), (std::vector<std::string>{"G_name", "G_integerName"}));
    EXPECT_EQ(d.Of(VariableKind::Float), (std::vector<std::string>{"G_speed"}));
}

TEST(SectionedScript, DeclarationErrors) {
    struct Case {
        std::string section;
        DeclarationError::Kind kind;
        std::string text;
    };
    std::string many;
    for (int i = 0; i < 256; ++i)
        many += "string G_s" + std::to_string(i) + ";\r\n";
    std::string manyFloats;
    for (int i = 0; i < 256; ++i)
        manyFloats += "float G_f" + std::to_string(i) + ";";
    const std::vector<Case> cases = {
        {"integer G_a", DeclarationError::Kind::MissingSemicolon, ""},
        {"integer count;", DeclarationError::Kind::MissingPrefix, "count"},
        {"integer G_a;\r\nstring name;", DeclarationError::Kind::MissingPrefix, "name"},
        {many, DeclarationError::Kind::TooManyStrings, ""},
        {manyFloats, DeclarationError::Kind::TooManyFloats, ""},
    };
    for (const Case& c : cases) {
        Declarations d;
        auto error = ReadDeclarations(c.section, d);
        ASSERT_TRUE(error) << c.section.substr(0, 40);
        EXPECT_EQ(error->kind, c.kind) << c.section.substr(0, 40);
        EXPECT_EQ(error->text, c.text);
    }
    // 255 of a kind are accepted.
    std::string most;
    for (int i = 0; i < 255; ++i)
        most += "integer G_i" + std::to_string(i) + ";";
    Declarations d;
    EXPECT_FALSE(ReadDeclarations(most, d));
    EXPECT_EQ(d.Of(VariableKind::Integer).size(), 255u);
}

TEST(SectionedScript, DeclaredNamesBecomeStoreCalls) {
    const Declarations d = Declare({"G_count", "G_a", "G_ab"}, {"G_name"}, {"G_speed"});
    struct Case {
        std::string code;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"G_count=G_count+1", "StoreIntVar 0,GetIntVar(0)+1"},
        // Whole identifiers only: G_ab is its own variable, not G_a followed by "b".
        {"G_ab=G_a*2", "StoreIntVar 2,GetIntVar(1)*2"},
        {"x = G_abc + G_a", "x = G_abc + GetIntVar(1)"},
        {"  G_name=\"G_name\" ' G_name stays in comments", "  StoreStringVar 0,\"G_name\" ' G_name stays in comments"},
        {"G_speed=1.5: G_a=2", "StoreFloatVar 0,1.5: StoreIntVar 1,2"},
        // In a condition "=" compares.
        {"If G_a=1 Then G_ab=2 Else G_ab=3", "If GetIntVar(1)=1 Then StoreIntVar 2,2 Else StoreIntVar 2,3"},
        {"obj.G_a = 1", "obj.G_a = 1"},
        {"Rem G_a=1\r\nG_a=2", "Rem G_a=1\r\nStoreIntVar 1,2"},
        {"LogToConsole \"say \"\"G_a\"\"\" & G_a", "LogToConsole \"say \"\"G_a\"\"\" & GetIntVar(1)"},
        {"g_a=1", "g_a=1"}, // names are matched as written
    };
    for (const Case& c : cases)
        EXPECT_EQ(RewriteVariables(c.code, d), c.expected) << c.code;
}

TEST(SectionedScript, AnAssignmentWithASpaceBeforeTheEqualsSignHasNoEffectAndIsReported) {
    const Declarations d = Declare({"G_x"});
    std::vector<SpacedAssignment> spaced;
    EXPECT_EQ(RewriteVariables("a=1\r\nG_x = 5\r\nG_x=6", d, &spaced), "a=1\r\nIsEmpty GetIntVar(0) = 5\r\nStoreIntVar 0,6");
    ASSERT_EQ(spaced.size(), 1u);
    EXPECT_EQ(spaced[0].name, "G_x");
    EXPECT_EQ(spaced[0].line, 1);
}

} // namespace
} // namespace quelix
