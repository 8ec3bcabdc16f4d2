/*
 * Checks the layout writer end to end. FormatLayout turns a LayoutSource into stored bytes. Those
 * bytes are read back either through DescrambleLayoutText and ReadObjectLayoutLines or through
 * ReadLayoutBytes, then compared property by property. FullSource builds the input, ReadBack is
 * the line-by-line read path and ExpectSameProperties is the shared comparison. Other tests probe
 * the scrambling itself: shifts that could turn a plain byte into NUL, CR or LF, the padding that
 * moves such values, refusal of values no line can hold, and inference of another writer's
 * constants.
 */
#include "formats/layout/layout_dump.h"
#include "formats/layout/layout_reader.h"
#include "formats/layout/layout_writer.h"
#include "platform/memory_file_system.h"
#include "platform/text.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

// A source where every property differs from its default, so a lost or swapped key shows.
LayoutSource FullSource() {
    LayoutSource source = DefaultLayoutSource();
    source.globals = {800, 600, 16711935, ColourKey565(16711935), 2};
    int n = 1;
    // Every record gets every entry of LayoutProperties, so a property added to that table is
    // covered here without changing the fixture.
    for (int i = 0; i < kLayoutObjectCount; ++i) {
        LayoutRecord& record = source.objects[i];
        for (const LayoutProperty& property : LayoutProperties()) {
            // String properties become "<object name>.<key>", for example "snap.imagefilename".
            // Int properties come from one running counter, so consecutive int properties always
            // differ.
            if (property.type == PropertyType::String)
                record.*property.stringField =
                    std::string(kLayoutObjectNames[i]) + "." + std::string(property.key);
            else
                record.*property.intField = (n++ % 97) - 40;
        }
        record.usetrajectory = 0; // no trajectory files in this fixture
        // These two get list-shaped values in place of the generated name text.
        record.dynamicoffset = "1,2,3,";
        record.listalphadefinitions = "10,0;20,0;";
        source.videosound[i] = -1;
    }
    return source;
}

// Descrambles the bytes into plain lines, then parses them into a fresh document with empty
// options. When textOut is given, it receives the descrambled text so the caller can see how the
// constants were found.
LayoutDocument ReadBack(std::string_view bytes, LayoutText* textOut = nullptr) {
    LayoutText text = DescrambleLayoutText(bytes);
    LayoutDocument document;
    ReadObjectLayoutLines(text.lines, document, {});
    if (textOut)
        *textOut = text;
    return document;
}

// Compares the globals and then every property of every object by its text form, so ints and
// strings share one check. A failure names the object and key.
void ExpectSameProperties(const LayoutSource& source, const LayoutDocument& document) {
    EXPECT_EQ(document.globals.resolutionx, source.globals.resolutionx);
    EXPECT_EQ(document.globals.resolutiony, source.globals.resolutiony);
    EXPECT_EQ(document.globals.transparent, source.globals.transparent);
    EXPECT_EQ(document.globals.control, source.globals.control);
    for (int i = 0; i < kLayoutObjectCount; ++i) {
        // kindIndex must equal the slot, which shows that no object was read into another's place.
        EXPECT_EQ(document.objects[i].kindIndex, i);
        for (const LayoutProperty& property : LayoutProperties()) {
            if (property.intField == &LayoutRecord::alpha)
                continue; // the draw list may force it
            EXPECT_EQ(LayoutPropertyText(document.objects[i], property),
                      LayoutPropertyText(source.objects[i], property))
                << kLayoutObjectNames[i] << "_" << property.key;
        }
    }
}

// Round trip with the default constants: FullSource needs no padding, and the file has 2891
// CRLF-ended lines. The first of those lines is a plain marker and the second is the scrambled
// RESOLUTIONX line.
TEST(LayoutWriter, WritesTheEditorsLinesAndReadsBackEveryProperty) {
    const LayoutSource source = FullSource();
    const LayoutWriteResult result = FormatLayout(source);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.paddingLines, 0);
    const std::vector<std::string> stored = SplitLines(result.bytes);
    ASSERT_EQ(stored.size(), 2891u);
    EXPECT_EQ(stored[0], "ZVK=01QLX");
    std::string second = stored[1];
    // Adding 256 minus the shift for k = 1 undoes that shift, because uint8_t addition wraps
    // modulo 256.
    ShiftBytes(second, static_cast<uint8_t>(256 - LineShift(ScrambleRule::B, kLayoutScrambling, 1)));
    EXPECT_EQ(second, "RESOLUTIONX=800");
    EXPECT_NE(result.bytes.find("\r\n"), std::string::npos);

    // LayoutPlainLines gives the unscrambled lines. Offsets 58, 59 and 65 from snap_imagefilename
    // check the mixed-case keys and the per-object videosound value.
    const std::vector<std::string> plain = LayoutPlainLines(source);
    EXPECT_EQ(plain[5], "snap_imagefilename=snap.imagefilename");
    EXPECT_EQ(plain[5 + 58], "snap_trajectoryreplicationIndex=" +
                                 std::to_string(source.objects[0].trajectoryreplicationindex));
    EXPECT_EQ(plain[5 + 59], "snap_trajectoryFile=snap.trajectoryfile");
    EXPECT_EQ(plain[5 + 65], "snap_videosound=-1");

    LayoutText text;
    const LayoutDocument document = ReadBack(result.bytes, &text);
    // The default constants are recognised directly, so they are not reported as inferred.
    EXPECT_FALSE(text.inferredScrambling);
    ExpectSameProperties(source, document);
}

// Exhaustive check: for every k from 1 to the modulus, no plain byte in the set below may be
// shifted to NUL, CR or LF.
TEST(LayoutWriter, NoPlainCharacterBecomesALineEndOrNul) {
    std::string plain = "\t";
    for (int c = 0x20; c < 0x7F; ++c)
        plain += static_cast<char>(c);
    for (int c = 0xC0; c <= 0xFF; ++c)
        if (c != 0xD7 && c != 0xF7)
            plain += static_cast<char>(c);
    plain += "\x8A\x8C\x8E\x9A\x9C\x9E\x9F";
    for (uint32_t k = 1; k <= static_cast<uint32_t>(kLayoutScrambling.modulus); ++k) {
        const uint8_t amount = LineShift(ScrambleRule::B, kLayoutScrambling, k);
        for (char c : plain) {
            // The sum wraps in uint8_t; for example, 0xF6 plus a shift of 0x0A would give 0x00.
            const uint8_t stored = static_cast<uint8_t>(static_cast<uint8_t>(c) + amount);
            EXPECT_TRUE(stored != 0 && stored != '\n' && stored != '\r')
                << "byte " << static_cast<int>(static_cast<uint8_t>(c)) << " at k " << k;
        }
    }
}

// These values land on CR, LF or NUL for some k. The writer must add padding lines so they are
// stored elsewhere, and the reader must still return them unchanged.
TEST(LayoutWriter, SymbolsThatMeetALineEndAreMovedByPaddingAndReadBack) {
    LayoutSource source = DefaultLayoutSource();
    // Each of these becomes CR, LF or NUL at some amount of the window.
    source.objects[kKindInfo].text = "50\xB0 \xA3\xA0\xAB\xBB\xA9\xAE\xB2\xB3\xBF \xE9t\xE9";
    source.objects[kKindScrollText1].defaultext = "\xA0\xA1\xA2\xA3\xA4\xA5";
    const LayoutWriteResult result = FormatLayout(source);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_GT(result.paddingLines, 0);
    for (char c : result.bytes.substr(0, result.bytes.size()))
        EXPECT_NE(c, '\0');
    const LayoutDocument document = ReadBack(result.bytes);
    EXPECT_EQ(document.objects[kKindInfo].text, source.objects[kKindInfo].text);
    EXPECT_EQ(document.objects[kKindScrollText1].defaultext, source.objects[kKindScrollText1].defaultext);
}

// A raw CR or LF inside a value can never be stored, so writing must fail with a message naming
// object_key.
TEST(LayoutWriter, RefusesWhatNoLineCanHoldAndWritesNothing) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"two\r\nlines", "The value of info_text holds a line break"},
        {"bare\nlf", "The value of info_text holds a line break"},
    };
    for (const auto& c : cases) {
        LayoutSource source = DefaultLayoutSource();
        source.objects[kKindInfo].text = c.text;
        MemoryFileSystem files;
        std::string error;
        EXPECT_FALSE(WriteLayoutFile(files, "C:\\skin\\Layout.cfg", source, &error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // A write count of 0 shows the refusal happens before anything is written, not after a
        // partial write.
        EXPECT_EQ(files.WriteCount(), 0);
    }
    // With a modulus of 1 there is no other amount to move to.
    LayoutSource source = DefaultLayoutSource();
    // 247 plus the addend 9 is 256, which wraps to NUL.
    source.objects[kKindInfo].text = std::string(1, static_cast<char>(256 - 9));
    const LayoutWriteResult result = FormatLayout(source, {9, 1});
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("cannot be stored"), std::string::npos);
}

// Covers other addend and modulus pairs, including a modulus of 1 and moduli above 256. Each must
// be inferred, read back to the same properties and logged.
TEST(LayoutWriter, LayoutsFromOtherWritersAreReadWithTheirOwnConstants) {
    const LayoutSource source = FullSource();
    const LayoutScrambling others[] = {{1, 7}, {3, 100}, {13, 1}, {200, 3}, {5, 3000}, {77, 256}, {250, 13}};
    for (const LayoutScrambling& other : others) {
        const LayoutWriteResult result = FormatLayout(source, other);
        ASSERT_TRUE(result.ok) << result.error;
        RecordingDebugOutput log;
        LayoutText text = DescrambleLayoutText(result.bytes, &log);
        EXPECT_TRUE(text.inferredScrambling) << other.addend << "/" << other.modulus;
        // 2890 known lines are expected, one fewer than the 2891 stored lines seen with the
        // default constants.
        EXPECT_EQ(CountKnownLines(SplitLines(result.bytes), text.scrambling).known, 2890u);
        LayoutDocument document;
        ReadObjectLayoutLines(text.lines, document, {});
        ExpectSameProperties(source, document);
        EXPECT_TRUE(log.Contains("Layout written with addend")) << log.Text();
    }
}

// Inference must return exactly {11, 5}, not a larger modulus that also fits.
TEST(LayoutWriter, InferenceFindsTheSmallestModulusAndIgnoresPlainAndGarbage) {
    const LayoutWriteResult result = FormatLayout(FullSource(), {11, 5});
    ASSERT_TRUE(result.ok);
    auto inferred = InferLayoutScrambling(SplitLines(result.bytes));
    ASSERT_TRUE(inferred);
    EXPECT_EQ(*inferred, (LayoutScrambling{11, 5}));
    // Plain lines under a marker are not a scrambling (addend 0), nor is noise.
    EXPECT_FALSE(InferLayoutScrambling(std::vector<std::string>{"ZVK=01", "snap_top=1", "snap_left=2"}));
    EXPECT_FALSE(InferLayoutScrambling(std::vector<std::string>{"ZVK=01", "\x01\x02\x03", "qqqq", ""}));
}

} // namespace
} // namespace quelix

namespace quelix {
namespace {

// ReadLayoutBytes must agree with the descramble-then-parse path on constants and on the whole
// dump, for both the default constants and {9, 4}.
TEST(LayoutWriter, OneBufferReadMatchesLineByLineRead) {
    LayoutSource source = FullSource();
    const LayoutWriteResult result = FormatLayout(source, {9, 4});
    ASSERT_TRUE(result.ok);
    for (const std::string& bytes : {FormatLayout(source).bytes, result.bytes}) {
        LayoutText text;
        LayoutDocument fast;
        ReadLayoutBytes(bytes, text, fast, {});
        LayoutText lines = DescrambleLayoutText(bytes);
        LayoutDocument slow;
        ReadObjectLayoutLines(lines.lines, slow, {});
        EXPECT_EQ(text.scrambling, lines.scrambling);
        EXPECT_EQ(DumpLayout(text, fast), DumpLayout(lines, slow));
    }
}

TEST(LayoutWriter, AFewUnknownKeysDoNotMakeOurFileAnotherWriters) {
    std::vector<std::string> lines = LayoutPlainLines(DefaultLayoutSource());
    // Inserts 40 unknown keys at positions 10, 60, and so on up to 1960 of the growing vector,
    // each 49 original lines after the previous one.
    for (int i = 0; i < 40; ++i)
        lines.insert(lines.begin() + 10 + i * 50, "snap_futurekey" + std::to_string(i) + "=1");
    // Index 7 comes before the first insertion, so this edit survives and shows that the right
    // shifts were used.
    lines[7] = "snap_top=5";
    std::vector<std::string> stored = lines;
    // Line i gets shift k = i; the marker at index 0 stays plain.
    for (size_t i = 1; i < stored.size(); ++i)
        ShiftBytes(stored[i], LineShift(ScrambleRule::B, kLayoutScrambling, static_cast<uint32_t>(i)));
    LayoutText text;
    LayoutDocument document;
    ReadLayoutBytes(JoinLines(stored), text, document, {});
    // A few unknown keys must not push the reader into inferring other constants.
    EXPECT_FALSE(text.inferredScrambling);
    EXPECT_EQ(document.objects[kKindSnap].top, 5);
}

} // namespace
} // namespace quelix
