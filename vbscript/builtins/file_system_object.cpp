// CreateObject("Scripting.FileSystemObject") limited to reading: FileExists, FolderExists, the path
// helpers, and OpenTextFile for reading, whose TextStream reads lines or the whole rest. Files go
// through the host's quelix::FileSystem, so paths are Windows paths resolved without regard to case.
#include "platform/file_system.h"
#include "vbscript/builtins/arguments.h"

namespace vbs::builtins {
namespace {

// Error numbers raised through RaiseError by the members below; kForReading is the only
// OpenTextFile mode accepted.
constexpr int32_t kNoSuchMember = 438;
constexpr int32_t kWrongArgumentCount = 450;
constexpr int32_t kCannotCreate = 429;
constexpr int32_t kFileNotFound = 53;
constexpr int32_t kBadFileMode = 54;
constexpr int32_t kInputPastEnd = 62;
constexpr int32_t kPermissionDenied = 70;
constexpr int32_t kForReading = 1;

// Checks the shape of a member call: any property assignment, or any argument count outside
// min..max inclusive, raises the wrong-argument-count error, so every member here is read-only,
// and one checked with (0, 0) takes no arguments.
void Need(std::span<Value> args, size_t min, size_t max, InvokeKind kind) {
    if (kind == InvokeKind::PropertyLet || kind == InvokeKind::PropertySet || args.size() < min ||
        args.size() > max)
        RaiseError(kWrongArgumentCount);
}

// Member ids for TextStream. Invoke switches on these, so the enumerators stay in the same order
// as the names in kStreamMembers that FindMember searches.
enum StreamMember { ReadLine, ReadAll, Read, SkipLine, AtEndOfStream, AtEndOfLine, Line, Column, Close };
constexpr std::string_view kStreamMembers[] = {
    "ReadLine", "ReadAll", "Read", "SkipLine", "AtEndOfStream", "AtEndOfLine", "Line", "Column", "Close"};

// A read-only stream over text held wholly in memory. position_ indexes the next unread byte, and
// line_ and column_ start at 1 and follow it as Advance moves over the text.
class TextStream final : public Object {
public:
    explicit TextStream(std::string text) : text_(std::move(text)) {}

    int FindMember(std::string_view name) override { return FindMemberName(kStreamMembers, name); }
    const void* MemberTableKey() const override { return kStreamMembers; }
    std::string TypeName() const override { return "TextStream"; }

    Value Invoke(Context& context, int member, InvokeKind kind, std::span<Value> args) override {
        // After Close, every member but Close raises Bad file mode; Close itself may be called
        // again.
        if (member != Close && closed_)
            RaiseError(kBadFileMode);
        switch (member) {
        case ReadLine: {
            Need(args, 0, 0, kind);
            // ReadLine, SkipLine, ReadAll and Read all raise Input past end once position_ reaches
            // the end, so an empty file fails its first read.
            if (AtEnd())
                RaiseError(kInputPastEnd);
            return Value::String(NextLine());
        }
        case SkipLine:
            Need(args, 0, 0, kind);
            if (AtEnd())
                RaiseError(kInputPastEnd);
            NextLine();
            return Value();
        case ReadAll: {
            Need(args, 0, 0, kind);
            if (AtEnd())
                RaiseError(kInputPastEnd);
            // Takes everything from position_ to the end. Advance still walks over it, so Line and
            // Column end up past the last character.
            std::string rest = text_.substr(position_);
            Advance(text_.size() - position_);
            return Value::String(std::move(rest));
        }
        case Read: {
            Need(args, 1, 1, kind);
            // A negative count is rejected before the end is checked, so Read(-1) on an exhausted
            // stream raises Invalid call, not Input past end.
            const int32_t count = Long(context, args[0]);
            if (count < 0)
                RaiseError(kInvalidCall);
            if (AtEnd())
                RaiseError(kInputPastEnd);
            // Clamps to what is left: with 3 bytes left, Read(10) returns those 3 and leaves the
            // stream at its end, while Read(0) returns an empty string without moving.
            const size_t taken = std::min(static_cast<size_t>(count), text_.size() - position_);
            std::string part = text_.substr(position_, taken);
            Advance(taken);
            return Value::String(std::move(part));
        }
        case AtEndOfStream:
            Need(args, 0, 0, kind);
            return Value::Boolean(AtEnd());
        case AtEndOfLine:
            Need(args, 0, 0, kind);
            // True at the end or on a CR or LF; AtEnd is tested first, so text_[position_] is
            // never read past the end.
            return Value::Boolean(AtEnd() || text_[position_] == '\r' || text_[position_] == '\n');
        case Line:
            Need(args, 0, 0, kind);
            return Value::Long(line_);
        case Column:
            Need(args, 0, 0, kind);
            return Value::Long(column_);
        case Close:
            Need(args, 0, 0, kind);
            closed_ = true;
            text_.clear();
            // Clearing and shrinking releases the text's storage as soon as the script closes the
            // stream.
            text_.shrink_to_fit();
            position_ = 0;
            return Value();
        default:
            RaiseError(kNoSuchMember);
        }
    }

private:
    // Also true for an empty file, where position_ 0 equals size 0.
    bool AtEnd() const { return position_ >= text_.size(); }

    // The next line without its end (CR LF, LF or a lone CR).
    std::string NextLine() {
        // Scans to the first CR or LF. For "ab\r\ncd" at 0, end is 2 and the line is "ab"; next
        // steps over the CR to 3 and the LF to 4, and Advance(4) leaves line_ 2 and column_ 1 at
        // "cd".
        size_t end = position_;
        while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n')
            ++end;
        std::string line = text_.substr(position_, end - position_);
        size_t next = end;
        if (next < text_.size() && text_[next] == '\r')
            ++next;
        // An LF is taken only as a lone ending or right after the CR just taken, so "a\n\nb"
        // yields an empty second line rather than both LFs ending one line.
        if (next < text_.size() && text_[next] == '\n' && (next == end || text_[end] == '\r'))
            ++next;
        Advance(next - position_);
        return line;
    }

    // Moves position_ by count bytes while counting lines. An LF, or a CR not followed by an LF,
    // ends a line and resets column_ to 1. A CR before an LF counts nothing, so CR LF is one line.
    // Every other byte adds one column. Callers pass at most text_.size() - position_.
    void Advance(size_t count) {
        for (size_t i = 0; i < count; ++i) {
            const char c = text_[position_ + i];
            const bool lineEnd =
                c == '\n' ||
                (c == '\r' && (position_ + i + 1 >= text_.size() || text_[position_ + i + 1] != '\n'));
            if (lineEnd) {
                ++line_;
                column_ = 1;
            } else if (c != '\r') {
                ++column_;
            }
        }
        position_ += count;
    }

    std::string text_;
    size_t position_ = 0;
    int32_t line_ = 1;
    int32_t column_ = 1;
    bool closed_ = false;
};

// Member ids for FileSystemObject, in the same order as the names in kFileSystemMembers.
enum FileSystemMember {
    FileExists,
    FolderExists,
    OpenTextFile,
    GetFileName,
    GetBaseName,
    GetExtensionName,
    GetParentFolderName,
    BuildPath
};
constexpr std::string_view kFileSystemMembers[] = {"FileExists",          "FolderExists", "OpenTextFile",
                                                   "GetFileName",         "GetBaseName",  "GetExtensionName",
                                                   "GetParentFolderName", "BuildPath"};

// The script's FileSystemObject. It keeps only a reference to the host's file system, which
// therefore has to outlive it. The members that touch files pass their path through Allowed first,
// while the path helpers work on text alone.
class FileSystemObject final : public Object {
public:
    explicit FileSystemObject(quelix::FileSystem& files) : files_(files) {}

    int FindMember(std::string_view name) override { return FindMemberName(kFileSystemMembers, name); }
    const void* MemberTableKey() const override { return kFileSystemMembers; }
    std::string TypeName() const override { return "FileSystemObject"; }

    Value Invoke(Context& context, int member, InvokeKind kind, std::span<Value> args) override {
        switch (member) {
        case FileExists:
            Need(args, 1, 1, kind);
            return Value::Boolean(files_.IsFile(Allowed(context, Text(context, args[0]))));
        case FolderExists:
            Need(args, 1, 1, kind);
            return Value::Boolean(files_.IsFolder(Allowed(context, Text(context, args[0]))));
        case OpenTextFile: {
            Need(args, 1, 4, kind);
            // The host check comes first, so a path the host refuses raises Permission denied even
            // when the mode would be refused too. The third and fourth arguments are counted by
            // Need but not read.
            const std::string path = Allowed(context, Text(context, args[0]));
            // Only reading is offered: writing and appending answer "Bad file mode".
            if (OptionalLong(context, args, 1, kForReading) != kForReading)
                RaiseError(kBadFileMode);
            // The whole file is read here, so the stream never touches the file again; an empty
            // result from ReadFile raises File not found.
            std::optional<std::string> text = files_.ReadFile(path, quelix::ReadLimit::kScript);
            if (!text)
                RaiseError(kFileNotFound);
            return Value::Object(Ref<Object>(new TextStream(std::move(*text))));
        }
        case GetFileName:
            Need(args, 1, 1, kind);
            return Value::String(std::string(quelix::FileNameOf(TrimmedPath(context, args[0]))));
        case GetBaseName:
        case GetExtensionName: {
            Need(args, 1, 1, kind);
            // The last dot of the name splits it: "b.tar.gz" gives base "b.tar" and extension
            // "gz", "readme" gives "readme" and "", and ".profile" gives "" and "profile".
            const std::string name(quelix::FileNameOf(TrimmedPath(context, args[0])));
            const size_t dot = name.rfind('.');
            if (member == GetBaseName)
                return Value::String(dot == std::string::npos ? name : name.substr(0, dot));
            return Value::String(dot == std::string::npos ? std::string() : name.substr(dot + 1));
        }
        case GetParentFolderName: {
            Need(args, 1, 1, kind);
            std::string folder(quelix::FolderOf(TrimmedPath(context, args[0])));
            // Drops one trailing separator unless a colon precedes it, so a drive root such as
            // "C:\" keeps its backslash while "C:\Games\" becomes "C:\Games".
            if (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/') &&
                folder[folder.size() - 2] != ':')
                folder.pop_back();
            return Value::String(std::move(folder));
        }
        case BuildPath: {
            Need(args, 2, 2, kind);
            std::string folder = Text(context, args[0]);
            const std::string name = Text(context, args[1]);
            // An empty folder gives the name alone. A folder ending in a separator or colon, or a
            // name that is empty or starts with a separator, is joined as it stands, so ("C:",
            // "a") gives "C:a". Otherwise a backslash goes between, and ("C:\x", "a") gives
            // "C:\x\a".
            if (folder.empty())
                return Value::String(name);
            if (folder.back() == '\\' || folder.back() == '/' || folder.back() == ':' || name.empty() ||
                name.front() == '\\' || name.front() == '/')
                return Value::String(folder + name);
            return Value::String(folder + "\\" + name);
        }
        default:
            RaiseError(kNoSuchMember);
        }
    }

private:
    // The path, when the host lets scripts look at it.
    static std::string Allowed(Context& context, std::string path) {
        // MayRead is asked with the path text the script passed, and a refusal raises Permission
        // denied before the file system is consulted.
        if (!context.GetHost().MayRead(path))
            RaiseError(kPermissionDenied);
        return path;
    }

    // A path without trailing separators ("C:\Games\" names the folder Games).
    static std::string TrimmedPath(Context& context, const Value& value) {
        std::string path = Text(context, value);
        // Stops at one character, so "\" stays "\" rather than becoming empty, and "C:\Games\\"
        // becomes "C:\Games".
        while (path.size() > 1 && (path.back() == '\\' || path.back() == '/'))
            path.pop_back();
        return path;
    }

    quelix::FileSystem& files_;
};

Ref<Object> CreateFileSystemObject(Context& context) {
    quelix::FileSystem* files = context.Files();
    // Without file access the component is as good as not installed.
    if (files == nullptr)
        RaiseError(kCannotCreate);
    // Each call makes a new object over the same file system.
    return Ref<Object>(new FileSystemObject(*files));
}

} // namespace

void RegisterFileSystemObject(BuiltinRegistry& registry) {
    registry.AddCreatable("Scripting.FileSystemObject", CreateFileSystemObject);
}

} // namespace vbs::builtins
