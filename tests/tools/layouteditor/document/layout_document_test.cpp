// The document: both generations, the staged load, the shared writer's bytes, the cleaning list.
#include "formats/layout/layout_reader.h"
#include "formats/layout/layout_writer.h"
#include "platform/memory_file_system.h"
#include "platform/text.h"
#include "tools/layouteditor/document/editor_texts.h"
#include "tools/layouteditor/document/layout_document.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace quelix {
namespace {

namespace texts = layouteditor_texts;

std::string ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(LayoutDocument, DemoLayoutLoadsAndSavesByteIdentical) {
    const std::string bytes = ReadHostFile(std::string(QUELIX_SOURCE_DIR) + "/demo/layouts/Demo/Layout.cfg");
    ASSERT_FALSE(bytes.empty());
    LoadOutcome loaded = ReadEditorDocument(bytes, nullptr, "Demo");
    ASSERT_TRUE(loaded.document) << loaded.error;
    EXPECT_FALSE(loaded.oldGeneration);
    EXPECT_EQ(loaded.document->generation, 2);
    FormatOutcome saved = FormatEditorDocument(*loaded.document);
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(saved.bytes, bytes);
}

TEST(LayoutDocument, EveryValueRoundTripsExactlyAsWritten) {
    EditorDocument document = NewEditorDocument("L", 1920, 1080);
    LayoutRecord& list = document.Object(kKindListTxt).record;
    list.fontname = "\xC9l\xE9phant";    // accented letters (Windows-1252)
    list.textalign = "center";            // kept as written: the front end centres only "CENTER"
    list.dynamicoffset = "0,10,20";       // without its last terminator, as the front end reads it
    list.visible = -1;
    document.Object(kKindClickZone1).record.action = "nextgame";
    document.Object(kKindImage1 + 2).record.trajectoryxtoadd = -32000;
    document.Object(kKindScrollText1).record.defaultext = "Hello World";
    document.Object(kKindSnap).videosound = -1;
    document.transparentColour = 16711935;
    document.controlType = 2;
    FormatOutcome first = FormatEditorDocument(document);
    ASSERT_TRUE(first.ok);
    LoadOutcome loaded = ReadEditorDocument(first.bytes, nullptr, "L");
    ASSERT_TRUE(loaded.document) << loaded.error;
    const EditorDocument& back = *loaded.document;
    EXPECT_EQ(back.Object(kKindListTxt).record.fontname, "\xC9l\xE9phant");
    EXPECT_EQ(back.Object(kKindListTxt).record.textalign, "center");
    EXPECT_EQ(back.Object(kKindListTxt).record.dynamicoffset, "0,10,20");
    EXPECT_EQ(back.Object(kKindClickZone1).record.action, "nextgame");
    EXPECT_EQ(back.Object(kKindSnap).videosound, -1);
    EXPECT_EQ(back.resolutionX, 1920);
    EXPECT_EQ(back.controlType, 2);
    EXPECT_EQ(back.Object(kKindListTxt).transparentColour, 16711935);
    EXPECT_EQ(FormatEditorDocument(back).bytes, first.bytes);

    // The front end reads the same values.
    LayoutText text;
    LayoutDocument read;
    ReadLayoutBytes(first.bytes, text, read, {});
    EXPECT_EQ(read.objects[kKindListTxt].fontname, "\xC9l\xE9phant");
    EXPECT_EQ(read.globals.resolutionx, 1920);
    EXPECT_EQ(read.objects[kKindImage1 + 2].trajectoryxtoadd, -32000);
}

TEST(LayoutDocument, SavedFileHasTheWriterShape) {
    const EditorDocument document = NewEditorDocument("L", 1920, 1080);
    FormatOutcome saved = FormatEditorDocument(document);
    ASSERT_TRUE(saved.ok);
    std::vector<std::string> lines;
    for (std::string_view line : LineViews(saved.bytes))
        lines.emplace_back(line);
    ASSERT_EQ(lines.size(), 2891u);
    EXPECT_EQ(lines[0], kLayoutMarkerLine);
    std::string second = lines[1];
    ShiftBytes(second, static_cast<uint8_t>(256 - LineShift(ScrambleRule::B, kLayoutScrambling, 1)));
    EXPECT_EQ(second, "RESOLUTIONX=1920");
    EXPECT_NE(saved.bytes.find("\r\n"), std::string::npos);
}

TEST(LayoutDocument, ValueWithLineBreakIsRefused) {
    EditorDocument document = NewEditorDocument("L", 640, 480);
    document.Object(kKindInfo).record.text = "two\nlines";
    FormatOutcome saved = FormatEditorDocument(document);
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.error.find("info_text"), std::string::npos);
}

TEST(LayoutDocument, NewLayoutPlacesObjectsAndKeepsBackgroundAt640By480) {
    const EditorDocument document = NewEditorDocument("L", 1920, 1080);
    EXPECT_EQ(document.Object(3).record.left, 60);
    EXPECT_EQ(document.Object(3).record.layer, 3);
    EXPECT_EQ(document.Object(3).record.nbitems, 5);
    EXPECT_EQ(document.Object(3).record.fontname, "courrier");
    EXPECT_EQ(document.Object(kKindLayout).record.width, 640);
    EXPECT_EQ(document.Object(kKindLayout).record.height, 480);
    for (const EditorObject& object : document.objects)
        EXPECT_FALSE(IsShown(object.record));
    EXPECT_EQ(CanvasSizeFor(document).width, 1950);
    EXPECT_EQ(CanvasSizeFor(document).height, 1230);
    EditorDocument absurd = NewEditorDocument("L", 2147483647, -2147483647 - 1);
    EXPECT_EQ(CanvasSizeFor(absurd).width, 8222);
    EXPECT_EQ(CanvasSizeFor(absurd).height, 1230);
}

TEST(LayoutDocument, LegacyLayoutLoadsAsOldGeneration) {
    const std::string legacy =
        "RESOLUTIONX=800\r\nRESOLUTIONY=600\r\nSNAP_IMAGEFILENAME=mine.png\r\nSNAP_TOP=12\r\n"
        "MARQUEE_TOP=7\r\nMARQUEE_IMAGEFILENAME=marq.png\r\nSNAP_VISIBLE=YES\r\nBACKGROUND_FOREGROUND=yes\r\n"
        "LIST_SELECTION_ALPHA=100\r\nTRANSPARENT_COLOR=255\r\nLISTTXT_ALIGNMENT=CENTER\r\n";
    LoadOutcome loaded = ReadEditorDocument(legacy, nullptr, "L");
    ASSERT_TRUE(loaded.document) << loaded.error;
    const EditorDocument& document = *loaded.document;
    EXPECT_TRUE(loaded.oldGeneration);
    EXPECT_EQ(document.generation, 1);
    EXPECT_EQ(document.resolutionX, 800);
    EXPECT_EQ(document.resolutionY, 600);
    // The picture line survives only when it is the object's last line.
    EXPECT_EQ(document.Object(kKindSnap).record.imagefilename, "MissingSnapshot.png");
    EXPECT_EQ(document.Object(kKindMarquee).record.imagefilename, "marq.png");
    EXPECT_EQ(document.Object(kKindSnap).record.top, 12);
    EXPECT_TRUE(IsShown(document.Object(kKindSnap).record));
    EXPECT_EQ(document.Object(kKindLayout).record.layer, 10);
    EXPECT_EQ(document.Object(kKindLayout).record.width, 800);
    EXPECT_EQ(document.Object(kKindList).record.alphaselection, 100);
    EXPECT_EQ(document.transparentColour, 255);
    EXPECT_EQ(document.Object(kKindSnap).transparentColour, 255);
    // Saving it writes the object format.
    FormatOutcome saved = FormatEditorDocument(document);
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(saved.bytes.substr(0, kLayoutMarkerLine.size()), kLayoutMarkerLine);
}

TEST(LayoutDocument, BadFilesLoadNothing) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* errorPart;
    };
    EditorDocument sample = NewEditorDocument("L", 640, 480);
    sample.Object(kKindSnap).record.imagefilename = "x";
    std::string good = FormatEditorDocument(sample).bytes;
    // A number that is none, written with our scrambling.
    std::vector<std::string> plain = LayoutPlainLines(ToLayoutSource(sample));
    plain[3 + 5 + 2] = "snap_top=twelve";
    std::vector<std::string> stored = plain;
    for (size_t k = 1; k < stored.size(); ++k)
        ShiftBytes(stored[k], LineShift(ScrambleRule::B, kLayoutScrambling, static_cast<uint32_t>(k)));
    const Case cases[] = {
        {"empty", "", "empty file"},
        {"utf16", std::string("\xFF\xFE" "R\0E\0", 6), "UTF-16"},
        {"not a number", JoinLines(stored), "snap_top is not a number"},
        {"plain text", "hello\r\nworld\r\n", "no layout key"},
    };
    for (const Case& c : cases) {
        LoadOutcome loaded = ReadEditorDocument(c.bytes, nullptr, "L");
        EXPECT_FALSE(loaded.document) << c.name;
        EXPECT_NE(loaded.error.find(c.errorPart), std::string::npos) << c.name << ": " << loaded.error;
        EXPECT_EQ(loaded.error.rfind(texts::kLoadFailed, 0), 0u) << c.name;
    }
    // A truncated file reads what it holds.
    LoadOutcome truncated = ReadEditorDocument(good.substr(0, good.size() / 2), nullptr, "L");
    ASSERT_TRUE(truncated.document);
    EXPECT_EQ(truncated.document->Object(kKindSnap).record.imagefilename, "x");
}

TEST(LayoutDocument, OtherScramblingConstantsAreInferred) {
    EditorDocument document = NewEditorDocument("L", 800, 600);
    document.Object(kKindSnap).record.imagefilename = "snap.png";
    LayoutWriteResult other = FormatLayout(ToLayoutSource(document), LayoutScrambling{12, 7});
    ASSERT_TRUE(other.ok);
    LoadOutcome loaded = ReadEditorDocument(other.bytes, nullptr, "L");
    ASSERT_TRUE(loaded.document) << loaded.error;
    EXPECT_TRUE(loaded.inferredScrambling);
    EXPECT_EQ(loaded.document->resolutionX, 800);
    EXPECT_EQ(loaded.document->Object(kKindSnap).record.imagefilename, "snap.png");
    // Saved again, it is ours.
    EXPECT_EQ(FormatEditorDocument(*loaded.document).bytes, FormatEditorDocument(document).bytes);
}

TEST(LayoutDocument, ScriptSectionsAreSplit) {
    MemoryFileSystem files;
    files.AddFile("L\\Quelix.vbs",
                  "outside\r\nsub QuelixDef GlobalVariables\r\ndim a\r\nend QuelixDef\r\n"
                  "sub QuelixEvent OnLayerDisplay(x)\r\nx = 1\r\ny = 2\r\nend QuelixEvent\r\n");
    files.AddFile("L\\layout.cfg", FormatEditorDocument(NewEditorDocument("L", 640, 480)).bytes);
    LoadOutcome loaded = LoadEditorDocument(files, "L\\layout.cfg");
    ASSERT_TRUE(loaded.document);
    EXPECT_EQ(loaded.document->folder, "L");
    EXPECT_EQ(loaded.document->scriptSections[0], (std::vector<std::string>{"dim a"}));
    EXPECT_EQ(loaded.document->scriptSections[6], (std::vector<std::string>{"x = 1", "y = 2"}));
    EXPECT_TRUE(loaded.document->scriptSections[2].empty());
}

TEST(LayoutDocument, CleaningOffersOnlyUnusedFiles) {
    MemoryFileSystem files;
    for (const char* name : {"Layout.qlx", "Layout.png", "bkmusic.mp3", "stray.png", "Quelix.vbs", "layout.cfg",
                             "Snap.PNG", "image3.avi"})
        files.AddFile(std::string("L\\") + name, "x");
    files.AddFolder("L\\sub");
    EditorDocument document = NewEditorDocument("L", 640, 480);
    document.Object(kKindSnap).record.imagefilename = "snap.png";
    const std::vector<std::string> candidates = CleaningCandidates(files, "L", UsedFileNames(document));
    EXPECT_EQ(candidates, (std::vector<std::string>{"Layout.png", "stray.png"}));
}

} // namespace
} // namespace quelix
