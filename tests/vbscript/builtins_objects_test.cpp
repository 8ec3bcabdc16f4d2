// New RegExp, Scripting.Dictionary, the read-only Scripting.FileSystemObject, MsgBox and InputBox,
// run from scripts.
#include "tests/vbscript/builtins_harness.h"

namespace vbs::testing {
namespace {

TEST(BuiltinsRegExp, ExecuteTestAndReplace) {
    // Without Global, Execute and Replace stop at the first match, giving 1 match in "foo" and
    // "bonana"; with Global they take every match. The zero-width pattern x* matches before each
    // of the three letters and at the end, so it gives four dashes. An expected text !N is a run
    // that ends with error N; the last case goes past the regex budget and ends with 28.
    ExpectScripts({
        {"Set re = New RegExp : re.Pattern = \"(\\w+)@(\\w+)\\.com\" : re.Global = True\n"
         "Set ms = re.Execute(\"a@b.com, cc@d.com\")\n"
         "P ms.Count\n"
         "For Each m In ms : P m.Value & \" \" & m.FirstIndex & \" \" & m.Length & \" \" & m.SubMatches(1) : "
         "Next\n"
         "P ms(1).SubMatches.Count : P ms.Item(0) : P TypeName(re) & \" \" & TypeName(ms) & \" \" & "
         "TypeName(ms(0))",
         "2|a@b.com 0 7 b|cc@d.com 9 8 d|2|a@b.com|IRegExp2 IMatchCollection2 IMatch2"},
        {"Set re = New RegExp : re.Pattern = \"o\" : P re.Execute(\"foo\").Count : re.Global = True : "
         "P re.Execute(\"foo\").Count : P re.Execute(\"xyz\").Count",
         "1|2|0"},
        {"Set re = New RegExp : re.Pattern = \"(\\w+) (\\w+)\" : P re.Replace(\"John Smith\", \"$2, $1\") : "
         "re.Pattern = \"a\" : P re.Replace(\"banana\", \"o\") : re.Global = True : P re.Replace(\"banana\", "
         "\"o\")",
         "Smith, John|bonana|bonono"},
        {"Set re = New RegExp : re.Pattern = \"HELLO\" : P re.Test(\"say hello\") : re.IgnoreCase = True : "
         "P re.Test(\"say hello\") : P re.IgnoreCase & re.Global & re.Multiline & re.Pattern",
         "False|True|TrueFalseFalseHELLO"},
        {"Set re = New RegExp : re.Pattern = \"^b\" : re.Global = True : P re.Execute(\"a\" & vbLf & "
         "\"b\").Count : "
         "re.Multiline = True : P re.Execute(\"a\" & vbLf & \"b\").Count",
         "0|1"},
        {"Set re = New RegExp : re.Pattern = \"x*\" : re.Global = True : P re.Replace(\"abc\", \"-\")",
         "-a-b-c-"},
        {"Set re = New RegExp : re.Pattern = \"(a)|(b)\" : Set m = re.Execute(\"b\")(0) : "
         "P IsEmpty(m.SubMatches(0)) : P m.SubMatches(1)",
         "True|b"},
        {"Set re = New RegExp : re.Pattern = \"(\" : P re.Test(\"x\")", "!5020"},
        {"Set re = New RegExp : re.Pattern = \"[z-a]\" : P re.Test(\"x\")", "!5021"},
        {"Set re = New RegExp : re.Pattern = \"a\" : P re.Execute(\"b\")(0)", "!5"},
        {"Set re = New RegExp : re.Pattern = \"(a+)+b\" : P re.Test(String(40, \"a\"))", "!28"},
    });
}

// Reading a missing key, as d("nope") does, adds it with an Empty value, so Count becomes 1. Keys
// keep their type: the number 1 and the text "1" are different keys, so Exists("1") is False.
TEST(BuiltinsDictionary, AddReadChangeRemove) {
    // The error cases: a duplicate Add and renaming a key onto one that exists both end with 457.
    // Removing an absent key ends with 32811, changing CompareMode once items exist with 5, an
    // unknown member with 438 and an unknown ProgID with 429.
    ExpectScripts({
        {"Set d = CreateObject(\"Scripting.Dictionary\")\n"
         "d.Add \"a\", 1 : d.Add \"b\", 2\n"
         "P d.Count : P d(\"a\") : P d.Item(\"b\") : P d.Exists(\"b\") : P d.Exists(\"B\")\n"
         "d(\"c\") = 3 : d(\"a\") = 10 : P d.Count & \" \" & d(\"a\")\n"
         "d.Remove \"a\" : P Join(d.Keys, \",\") & \" \" & Join(d.Items, \",\")\n"
         "d.Key(\"b\") = \"bb\" : P Join(d.Keys, \",\")\n"
         "For Each k In d : P k & \"=\" & d(k) : Next\n"
         "d.RemoveAll : P d.Count : P TypeName(d)",
         "2|1|2|True|False|3 10|b,c 2,3|bb,c|bb=2|c=3|0|Dictionary"},
        {"Set d = CreateObject(\"Scripting.Dictionary\") : x = d(\"nope\") : P d.Count : P IsEmpty(x)",
         "1|True"},
        {"Set d = CreateObject(\"Scripting.Dictionary\") : d.CompareMode = vbTextCompare : d.Add \"A\", 1 : "
         "P d.Exists(\"a\") : P d(\"a\") : P d.CompareMode",
         "True|1|1"},
        {"Set d = CreateObject(\"Scripting.Dictionary\") : Set d(\"o\") = New RegExp : P TypeName(d(\"o\")) "
         ": "
         "d.Add 1, \"one\" : P d(1) : P d.Exists(\"1\")",
         "IRegExp2|one|False"},
        {"Set d = CreateObject(\"Scripting.Dictionary\") : d.Add \"a\", 1 : d.Add \"a\", 2", "!457"},
        {"Set d = CreateObject(\"Scripting.Dictionary\") : d.Remove \"zz\"", "!32811"},
        {"Set d = CreateObject(\"Scripting.Dictionary\") : d.Add \"a\", 1 : d.Add \"b\", 2 : d.Key(\"a\") = "
         "\"b\"",
         "!457"},
        {"Set d = CreateObject(\"Scripting.Dictionary\") : d.Add \"a\", 1 : d.CompareMode = 1", "!5"},
        {"Set d = CreateObject(\"Scripting.Dictionary\") : P d.Nope", "!438"},
        {"Set x = CreateObject(\"Scripting.Nothing\")", "!429"},
    });
}

// The host's file store holds one file. Paths are looked up without regard to case, and a folder
// exists when a file lies under it, while the file's own path is not a folder.
TEST(BuiltinsFileSystem, ReadsTextFilesThroughTheHostsFiles) {
    RecordingHost host;
    // The text mixes a CRLF ending with a bare LF so that ReadLine is seen to accept both; Line
    // counts 1 to 3.
    host.files.AddFile("C:\\Games\\List.txt", "one\r\ntwo\nthree");
    // After one ReadLine takes "one", ReadAll returns "two", a line feed and "three", 3 + 1 + 5 =
    // 9 characters, and leaves the stream at its end.
    EXPECT_EQ(
        RunScript(
            "Set fso = CreateObject(\"Scripting.FileSystemObject\")\n"
            "P fso.FileExists(\"c:\\games\\list.TXT\") : P fso.FileExists(\"C:\\Games\\none.txt\")\n"
            "P fso.FolderExists(\"C:\\GAMES\") : P fso.FolderExists(\"C:\\Games\\List.txt\")\n"
            "Set f = fso.OpenTextFile(\"C:\\Games\\list.txt\", 1)\n"
            "Do Until f.AtEndOfStream : P f.Line & \":\" & f.ReadLine : Loop\n"
            "f.Close\n"
            "Set f = fso.OpenTextFile(\"C:\\Games\\list.txt\") : P f.ReadLine : P Len(f.ReadAll)\n"
            "P f.AtEndOfStream : P TypeName(f)\n"
            "P fso.GetFileName(\"C:\\Games\\list.txt\") & \" \" & fso.GetExtensionName(\"a\\b.c.txt\") & "
            "\" \" & fso.GetBaseName(\"x\\name.ext\") & \" \" & "
            "fso.GetParentFolderName(\"C:\\Games\\x.txt\") "
            "& \" \" & fso.BuildPath(\"C:\\Games\", \"x.txt\")",
            &host),
        "True|False|True|False|1:one|2:two|3:three|one|9|True|TextStream|list.txt txt name C:\\Games "
        "C:\\Games\\x.txt");
    // A ReadLine after ReadAll has emptied the stream ends with 62.
    EXPECT_EQ(
        RunScript(
            "Set f = CreateObject(\"Scripting.FileSystemObject\").OpenTextFile(\"C:\\Games\\list.txt\")\n"
            "f.ReadAll : f.ReadLine",
            &host),
        "!62");
    // Opening a path the store lacks ends with 53.
    EXPECT_EQ(
        RunScript("CreateObject(\"Scripting.FileSystemObject\").OpenTextFile \"C:\\Games\\missing.txt\"",
                  &host),
        "!53");
    // Writing and appending are not offered; the file is untouched.
    EXPECT_EQ(
        RunScript("CreateObject(\"Scripting.FileSystemObject\").OpenTextFile \"C:\\Games\\list.txt\", 2",
                  &host),
        "!54");
    EXPECT_EQ(
        RunScript(
            "CreateObject(\"Scripting.FileSystemObject\").OpenTextFile \"C:\\Games\\list.txt\", 8, True",
            &host),
        "!54");
    EXPECT_EQ(*host.files.ReadFile("C:\\Games\\List.txt"), "one\r\ntwo\nthree");
    // A closed stream refuses further reads with the same 54 as a refused open.
    EXPECT_EQ(
        RunScript(
            "Set f = CreateObject(\"Scripting.FileSystemObject\").OpenTextFile(\"C:\\Games\\list.txt\")\n"
            "f.Close : f.ReadLine",
            &host),
        "!54");

    // With withFiles off the host offers no file store, and the object cannot be created at all
    // (429).
    RecordingHost noFiles;
    noFiles.withFiles = false;
    EXPECT_EQ(RunScript("Set fso = CreateObject(\"Scripting.FileSystemObject\")", &noFiles), "!429");
}

TEST(BuiltinsInteraction, MsgBoxAndInputBoxGoToTheHost) {
    RecordingHost host;
    // MsgBox returns this answer, so r = vbYes prints True.
    host.msgBoxAnswer = 6;
    host.inputAnswer = "Bob";
    EXPECT_EQ(RunScript("r = MsgBox(\"Sure?\", vbYesNo + vbQuestion, \"Quit\") : P r = vbYes\n"
                        "MsgBox \"Plain\"\n"
                        "MsgBox 42, , \"Number\"\n"
                        "P InputBox(\"Name?\", \"Who\", \"anon\") : P TypeName(MsgBox(\"x\"))",
                        &host),
              "True|Bob|Integer");
    // Each host call is recorded as prompt/buttons/title. vbYesNo + vbQuestion arrive as their
    // sum, 36, an omitted title becomes VBScript and a number prompt arrives as its text. InputBox
    // records prompt/title/default.
    EXPECT_EQ(host.shown, (std::vector<std::string>{"Sure?/36/Quit", "Plain/0/VBScript", "42/0/Number",
                                                    "Name?/Who/anon", "x/0/VBScript"}));
    host.inputAnswer.reset(); // cancelled
    // A cancelled InputBox gives empty text, so the brackets enclose nothing.
    EXPECT_EQ(RunScript("x = InputBox(\"Name?\") : P \"[\" & x & \"]\"", &host), "[]");
    // MsgBox takes no Null prompt and ends with 94.
    EXPECT_EQ(RunScript("MsgBox Null", &host), "!94");
}

} // namespace
} // namespace vbs::testing
