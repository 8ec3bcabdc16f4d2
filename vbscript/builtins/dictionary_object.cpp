// CreateObject("Scripting.Dictionary"): keys in insertion order, each with one item.
#include <cstdio>
#include <unordered_map>

#include "platform/text.h"
#include "vbscript/builtins/arguments.h"

namespace vbs::builtins {
namespace {

constexpr int32_t kKeyExists = 457;
constexpr int32_t kElementNotFound = 32811;
constexpr int32_t kWrongArgumentCount = 450;
constexpr int32_t kNoSuchMember = 438;

enum Member { Add, Exists, Item, Key, Keys, Items, Remove, RemoveAll, Count, CompareMode, HashVal };
constexpr std::string_view kMemberNames[] = {"Add",    "Exists",    "Item",  "Key",         "Keys",   "Items",
                                             "Remove", "RemoveAll", "Count", "CompareMode", "HashVal"};

class Dictionary final : public Object {
public:
    int FindMember(std::string_view name) override { return FindMemberName(kMemberNames, name); }
    const void* MemberTableKey() const override { return kMemberNames; }
    std::string TypeName() const override { return "Dictionary"; }

    bool Enumerate(Context&, std::vector<Value>& items) override {
        for (const Entry& entry : entries_)
            items.push_back(entry.key);
        return true;
    }

    Value Invoke(Context& context, int member, InvokeKind kind, std::span<Value> args) override {
        if (member == kDefaultMember)
            member = Item;
        const bool write = kind == InvokeKind::PropertyLet || kind == InvokeKind::PropertySet;
        switch (member) {
        case Add:
            Need(args, 2, write);
            if (Find(args[0]) != kAbsent)
                RaiseError(kKeyExists);
            Insert(args[0], args[1]);
            return Value();
        case Exists:
            Need(args, 1, write);
            return Value::Boolean(Find(args[0]) != kAbsent);
        case Item: {
            if (write) {
                Need(args, 2, false);
                const size_t index = Find(args[0]);
                if (index == kAbsent)
                    Insert(args[0], args[1]);
                else
                    entries_[index].item = args[1];
                return Value();
            }
            Need(args, 1, false);
            size_t index = Find(args[0]);
            if (index == kAbsent) {
                // Reading a missing key adds it with an empty item, as the Windows object does.
                Insert(args[0], Value());
                index = entries_.size() - 1;
            }
            return entries_[index].item;
        }
        case Key: {
            if (!write)
                RaiseError(kNoSuchMember);
            Need(args, 2, false);
            const size_t index = Find(args[0]);
            if (index == kAbsent)
                RaiseError(kElementNotFound);
            if (Find(args[1]) != kAbsent)
                RaiseError(kKeyExists);
            index_.erase(entries_[index].normalized);
            entries_[index].key = KeyValue(args[1]);
            entries_[index].normalized = Normalize(args[1]);
            index_[entries_[index].normalized] = index;
            return Value();
        }
        case Keys:
        case Items: {
            Need(args, 0, write);
            std::vector<Value> values;
            values.reserve(entries_.size());
            for (const Entry& entry : entries_)
                values.push_back(member == Keys ? entry.key : entry.item);
            return Value::ArrayOf(std::move(values));
        }
        case Remove: {
            Need(args, 1, write);
            const size_t index = Find(args[0]);
            if (index == kAbsent)
                RaiseError(kElementNotFound);
            index_.erase(entries_[index].normalized);
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
            for (size_t i = index; i < entries_.size(); ++i)
                index_[entries_[i].normalized] = i;
            return Value();
        }
        case RemoveAll:
            Need(args, 0, write);
            entries_.clear();
            index_.clear();
            return Value();
        case Count:
            Need(args, 0, write);
            return Value::Long(static_cast<int32_t>(entries_.size()));
        case CompareMode: {
            if (!write) {
                Need(args, 0, false);
                return Value::Long(compareMode_);
            }
            Need(args, 1, false);
            const int32_t mode = Long(context, args[0]);
            // The mode may only change while the dictionary is empty.
            if (mode < 0 || mode > 2 || !entries_.empty())
                RaiseError(kInvalidCall);
            compareMode_ = mode;
            return Value();
        }
        case HashVal:
            Need(args, 1, write);
            return Value::Long(static_cast<int32_t>(std::hash<std::string>()(Normalize(args[0])) % 1201));
        default:
            RaiseError(kNoSuchMember);
        }
    }

private:
    static constexpr size_t kAbsent = static_cast<size_t>(-1);

    struct Entry {
        Value key;
        Value item;
        std::string normalized;
    };

    static void Need(std::span<Value> args, size_t count, bool write) {
        if (write || args.size() != count)
            RaiseError(kWrongArgumentCount);
    }

    // Keys are kept as given, except that an object key is the object itself.
    static Value KeyValue(const Value& key) { return key; }

    // One text per distinct key: numbers of any type are equal by value; text compares by the mode.
    std::string Normalize(const Value& key) const {
        switch (key.GetType()) {
        case Type::Empty:
            return "e";
        case Type::Null:
            return "z";
        case Type::String:
            return "s" + (compareMode_ == 0 ? key.RawString() : quelix::LowerCase1252(key.RawString()));
        case Type::Object:
            return "o" + std::to_string(reinterpret_cast<uintptr_t>(key.RawObject()));
        case Type::Array:
            RaiseError(kTypeMismatch);
        case Type::Date: {
            char buffer[40];
            std::snprintf(buffer, sizeof buffer, "d%.17g", key.RawDate());
            return buffer;
        }
        case Type::Boolean:
            return key.RawBool() ? "b1" : "b0";
        default: {
            double d = key.ToDouble();
            if (d == 0)
                d = 0; // -0 and 0 are one key
            char buffer[40];
            std::snprintf(buffer, sizeof buffer, "n%.17g", d);
            return buffer;
        }
        }
    }

    size_t Find(const Value& key) const {
        auto it = index_.find(Normalize(key));
        return it == index_.end() ? kAbsent : it->second;
    }

    void Insert(const Value& key, const Value& item) {
        Entry entry{KeyValue(key), item, Normalize(key)};
        index_[entry.normalized] = entries_.size();
        entries_.push_back(std::move(entry));
    }

    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;
    int32_t compareMode_ = 0;
};

Ref<Object> CreateDictionary(Context&) {
    return Ref<Object>(new Dictionary());
}

} // namespace

void RegisterDictionary(BuiltinRegistry& registry) {
    registry.AddCreatable("Scripting.Dictionary", CreateDictionary);
}

} // namespace vbs::builtins
