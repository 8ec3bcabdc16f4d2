// New RegExp: Pattern, Global, IgnoreCase, Multiline, Test, Replace and Execute, whose Matches
// collection holds Match objects (Value, FirstIndex, Length, SubMatches).
#include "vbscript/builtins/arguments.h"
#include "vbscript/builtins/regex_engine.h"

namespace vbs::builtins {
namespace {

// Raised from the default branch of each Invoke in this file when the member number is not in the
// object's table.
constexpr int32_t kNoSuchMember = 438;
constexpr int32_t kWrongArgumentCount = 450;
// Find raises this when Search reports TooComplex, so a runaway search ends the script with an
// error instead of hanging it.
constexpr int32_t kTooComplex = 28; // a search past its step or backtracking budget

// Let and Set count as writes; every other InvokeKind is treated as a read.
bool IsWrite(InvokeKind kind) {
    return kind == InvokeKind::PropertyLet || kind == InvokeKind::PropertySet;
}

// Read-only members call this, so assigning to m.Length or calling list.Count(1) raises 450
// instead of being ignored.
void NeedRead(std::span<Value> args, size_t count, InvokeKind kind) {
    if (IsWrite(kind) || args.size() != count)
        RaiseError(kWrongArgumentCount);
}

// A read-only list of values with Count, Item (the default member) and For Each.
class ValueList : public Object {
public:
    // Member numbers are positions in kMembers, which FindMemberName searches, so the enum and the
    // array must stay in the same order.
    enum Member { Count, Item };
    static constexpr std::string_view kMembers[] = {"Count", "Item"};

    ValueList(std::vector<Value> items, std::string typeName)
        : items_(std::move(items)), typeName_(std::move(typeName)) {}

    int FindMember(std::string_view name) override { return FindMemberName(kMembers, name); }
    // Returns the address of the static table, which is the same for every ValueList whatever type
    // name it was built with.
    const void* MemberTableKey() const override { return kMembers; }
    // The type name comes from the constructor, so one class serves as both "ISubMatches" and
    // "IMatchCollection2".
    std::string TypeName() const override { return typeName_; }
    // For Each receives a copy of every item, appended after whatever the caller's vector already
    // holds.
    bool Enumerate(Context&, std::vector<Value>& items) override {
        items.insert(items.end(), items_.begin(), items_.end());
        return true;
    }

    Value Invoke(Context& context, int member, InvokeKind kind, std::span<Value> args) override {
        // Item is the default member, so list(0) behaves like list.Item(0).
        if (member == kDefaultMember)
            member = Item;
        switch (member) {
        case Count:
            NeedRead(args, 0, kind);
            return Value::Long(static_cast<int32_t>(items_.size()));
        case Item: {
            NeedRead(args, 1, kind);
            // Indexes are zero-based: with three items, 0 to 2 are accepted and 3 or -1 raise
            // kInvalidCall.
            const int32_t index = Long(context, args[0]);
            if (index < 0 || static_cast<size_t>(index) >= items_.size())
                RaiseError(kInvalidCall);
            return items_[static_cast<size_t>(index)];
        }
        default:
            RaiseError(kNoSuchMember);
        }
    }

private:
    std::vector<Value> items_;
    std::string typeName_;
};

class Match final : public Object {
public:
    // Order must match kMembers below, since FindMemberName returns positions in that array.
    enum Member { ValueMember, FirstIndex, Length, SubMatches };
    static constexpr std::string_view kMembers[] = {"Value", "FirstIndex", "Length", "SubMatches"};

    Match(std::string text, int32_t firstIndex, std::vector<Value> subMatches)
        : text_(std::move(text)), firstIndex_(firstIndex), subMatches_(std::move(subMatches)) {}

    int FindMember(std::string_view name) override { return FindMemberName(kMembers, name); }
    const void* MemberTableKey() const override { return kMembers; }
    std::string TypeName() const override { return "IMatch2"; }

    Value Invoke(Context& context, int member, InvokeKind kind, std::span<Value> args) override {
        // Value is the default member, so using a Match where a plain value is expected gives its
        // matched text.
        if (member == kDefaultMember)
            member = ValueMember;
        // A one-argument read of SubMatches is an indexed read, and it must be handled before
        // NeedRead, which would reject the argument.
        if (member == SubMatches && args.size() == 1 && !IsWrite(kind)) {
            // m.SubMatches(i): the index goes to the collection's default member.
            ValueList list(subMatches_, "ISubMatches");
            return list.Invoke(context, kDefaultMember, kind, args);
        }
        NeedRead(args, 0, kind);
        switch (member) {
        case ValueMember:
            return Value::String(text_);
        case FirstIndex:
            return Value::Long(firstIndex_);
        case Length:
            // Length is the size of the matched text, so FirstIndex + Length is the offset just
            // past the match.
            return Value::Long(static_cast<int32_t>(text_.size()));
        case SubMatches:
            // Each read builds a new collection over a copy of the submatches, independent of this
            // Match.
            return Value::Object(Ref<Object>(new ValueList(subMatches_, "ISubMatches")));
        default:
            RaiseError(kNoSuchMember);
        }
    }

private:
    std::string text_;
    int32_t firstIndex_;
    std::vector<Value> subMatches_;
};

// Holds the pattern, the flags and a lazily compiled Regex. Writing Pattern, IgnoreCase or
// Multiline discards the compiled form. Global only controls how many matches ForEachMatch visits,
// so writing it keeps the cache.
class RegExp final : public Object {
public:
    enum Member { Pattern, Global, IgnoreCase, Multiline, Test, Replace, Execute };
    static constexpr std::string_view kMembers[] = {"Pattern", "Global",  "IgnoreCase", "Multiline",
                                                    "Test",    "Replace", "Execute"};

    int FindMember(std::string_view name) override { return FindMemberName(kMembers, name); }
    const void* MemberTableKey() const override { return kMembers; }
    std::string TypeName() const override { return "IRegExp2"; }

    Value Invoke(Context& context, int member, InvokeKind kind, std::span<Value> args) override {
        switch (member) {
        case Pattern:
            if (IsWrite(kind)) {
                pattern_ = WrittenValue(context, args).ToString();
                // The next Compiled call recompiles, so a bad pattern is reported by the first
                // Test, Execute or Replace rather than by this assignment.
                compiled_.reset();
                return Value();
            }
            NeedRead(args, 0, kind);
            return Value::String(pattern_);
        case Global:
            if (IsWrite(kind)) {
                global_ = WrittenValue(context, args).ToBool();
                return Value();
            }
            NeedRead(args, 0, kind);
            return Value::Boolean(global_);
        case IgnoreCase:
        case Multiline: {
            // A reference to the chosen flag lets both properties share one read and write path.
            bool& flag = member == IgnoreCase ? options_.ignoreCase : options_.multiline;
            if (IsWrite(kind)) {
                flag = WrittenValue(context, args).ToBool();
                compiled_.reset();
                return Value();
            }
            NeedRead(args, 0, kind);
            return Value::Boolean(flag);
        }
        case Test: {
            NeedRead(args, 1, kind);
            const std::string text = Text(context, args[0]);
            RegexCaptures captures;
            // Test always searches from offset 0, whatever Global says, and discards the captures.
            return Value::Boolean(Find(text, 0, captures));
        }
        case Execute:
            NeedRead(args, 1, kind);
            return ExecuteOn(Text(context, args[0]));
        case Replace:
            NeedRead(args, 2, kind);
            // The first argument is the text searched and the second the replacement template.
            return Value::String(ReplaceIn(Text(context, args[0]), Text(context, args[1])));
        default:
            RaiseError(kNoSuchMember);
        }
    }

private:
    // A property write must carry exactly one value, passed through Scalar before conversion.
    static Value WrittenValue(Context& context, std::span<Value> args) {
        if (args.size() != 1)
            RaiseError(kWrongArgumentCount);
        return Scalar(context, args[0]);
    }

    // Compiles on first use and caches the result. On failure compiled_ stays null and Compile's
    // error number is raised, for example 5020 for a missing ")", so each later call tries the
    // compile again.
    const Regex& Compiled() {
        if (!compiled_) {
            int error = 0;
            compiled_ = Regex::Compile(pattern_, options_, error);
            if (!compiled_)
                RaiseError(error);
        }
        return *compiled_;
    }

    bool Find(const std::string& text, size_t from, RegexCaptures& captures) {
        // Compiled may raise a compile error here, before any search runs.
        const Regex::Outcome outcome = Compiled().Search(text, from, captures);
        if (outcome == Regex::Outcome::TooComplex)
            RaiseError(kTooComplex);
        return outcome == Regex::Outcome::Found;
    }

    // Calls visit(captures) for the first match, or for every match when Global is on. After an empty
    // match the next search starts one character further, so that "x*" cannot match forever.
    template <typename Visit> void ForEachMatch(const std::string& text, Visit visit) {
        // One captures vector is reused across iterations, and Search overwrites it on every call.
        RegexCaptures captures;
        size_t from = 0;
        // from may equal text.size(), so an empty match at the very end is still found. With "x*"
        // on "ab" and Global on, the matches are [0,0], [1,1] and [2,2]; then from becomes 3, past
        // the end, and the loop stops.
        while (from <= text.size() && Find(text, from, captures)) {
            visit(captures);
            if (!global_)
                break;
            // captures[0] and captures[1] are the whole match. After a non-empty match over [2,5],
            // the next search starts at 5.
            const size_t end = static_cast<size_t>(captures[1]);
            from = end == static_cast<size_t>(captures[0]) ? end + 1 : end;
        }
    }

    Value ExecuteOn(const std::string& text) {
        // The group count fixes how many SubMatches every Match gets, whether or not the groups
        // took part.
        const int groups = Compiled().GroupCount();
        std::vector<Value> matches;
        ForEachMatch(text, [&](const RegexCaptures& captures) {
            std::vector<Value> subMatches;
            // Groups are numbered from 1; slots 0 and 1 hold the whole match.
            for (int g = 1; g <= groups; ++g) {
                const int64_t begin = captures[2 * g];
                const int64_t end = captures[2 * g + 1];
                // A group that did not take part has begin -1 and becomes Empty. For example,
                // "(a)|(b)" on "b" gives SubMatches Empty and "b".
                subMatches.push_back(begin >= 0 && end >= begin
                                         ? Value::String(text.substr(static_cast<size_t>(begin),
                                                                     static_cast<size_t>(end - begin)))
                                         : Value());
            }
            // FirstIndex is the zero-based offset of the match in the text.
            const auto begin = static_cast<size_t>(captures[0]);
            const auto end = static_cast<size_t>(captures[1]);
            matches.push_back(Value::Object(Ref<Object>(new Match(
                text.substr(begin, end - begin), static_cast<int32_t>(begin), std::move(subMatches)))));
        });
        // With Global off the collection holds at most one Match.
        return Value::Object(Ref<Object>(new ValueList(std::move(matches), "IMatchCollection2")));
    }

    std::string ReplaceIn(const std::string& text, const std::string& replacement) {
        // ExpandReplacement needs the group count so that "$n" past the last group stays as
        // written.
        const int groups = Compiled().GroupCount();
        std::string result;
        size_t last = 0;
        ForEachMatch(text, [&](const RegexCaptures& captures) {
            const auto begin = static_cast<size_t>(captures[0]);
            // Copies the unmatched text between the end of the previous match (0 at first) and the
            // start of this one.
            result.append(text, last, begin - last);
            result += ExpandReplacement(replacement, text, captures, groups);
            last = static_cast<size_t>(captures[1]);
            // Caps the growing result at 256 MiB and raises error 7, the same limit the string
            // functions use.
            if (result.size() > 256u * 1024 * 1024)
                RaiseError(7);
        });
        // Appends the tail after the last match, or the whole text when nothing matched.
        result.append(text, last, std::string::npos);
        return result;
    }

    std::string pattern_;
    bool global_ = false;
    RegexOptions options_;
    std::unique_ptr<Regex> compiled_;
};

// Each call makes an independent object with its own pattern, flags and compiled cache.
Ref<Object> CreateRegExp(Context&) {
    return Ref<Object>(new RegExp());
}

} // namespace

void RegisterRegExp(BuiltinRegistry& registry) {
    // The same factory is registered under the class name and the creatable name.
    registry.AddClass("RegExp", CreateRegExp);
    registry.AddCreatable("VBScript.RegExp", CreateRegExp);
}

} // namespace vbs::builtins
