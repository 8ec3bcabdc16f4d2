#include "frontend/scripting/script_object.h"

#include "frontend/scripting/script_methods.h"
#include "frontend/scripting/script_texts.h"
#include "platform/file_system.h"
#include "platform/log.h"
#include "platform/message_box.h"
#include "vbscript/builtin_registry.h"

#include <algorithm>
#include <chrono>

namespace quelix {

namespace {

constexpr char LowerChar(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares two names without regard to case: negative, 0 or positive.
constexpr int CompareNoCase(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char x = LowerChar(a[i]);
        const char y = LowerChar(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

constexpr ScriptMethodEntry kUnsorted[] = {
#define QX(name, least, most) {#name, &script_methods::name, least, most},
#define QA(name, function, least, most) {#name, &script_methods::function, least, most},
#include "frontend/scripting/script_method_list.h"
#undef QX
#undef QA
};

constexpr size_t kMethodCount = std::size(kUnsorted);

constexpr std::array<ScriptMethodEntry, kMethodCount> SortedTable() {
    std::array<ScriptMethodEntry, kMethodCount> table{};
    for (size_t i = 0; i < kMethodCount; ++i)
        table[i] = kUnsorted[i];
    // Insertion sort: the table is made once, by the compiler.
    for (size_t i = 1; i < kMethodCount; ++i) {
        for (size_t j = i; j > 0 && CompareNoCase(table[j].name, table[j - 1].name) < 0; --j)
            std::swap(table[j], table[j - 1]);
    }
    return table;
}

constexpr std::array<ScriptMethodEntry, kMethodCount> kTable = SortedTable();

constexpr bool NamesUnique() {
    for (size_t i = 1; i < kMethodCount; ++i) {
        if (CompareNoCase(kTable[i - 1].name, kTable[i].name) == 0)
            return false;
    }
    return true;
}
static_assert(NamesUnique(), "a script method name is listed twice");

// Member numbers are the same for every script object: call sites remember them.
constexpr char kTableKey = 0;

const vbs::Value& Argument(std::span<vbs::Value> args, size_t index) {
    const vbs::Value& value = args[index];
    // An argument left out in the middle of a call: the method's parameters are all required.
    if (value.IsMissing())
        vbs::RaiseError(449);
    return value;
}

} // namespace

std::span<const ScriptMethodEntry> ScriptMethodTable() {
    return kTable;
}

int32_t ScriptCall::Int(size_t index) const {
    return Argument(args, index).ToLong();
}

double ScriptCall::Float(size_t index) const {
    return Argument(args, index).ToDouble();
}

std::string ScriptCall::Text(size_t index) const {
    return Argument(args, index).ToString();
}

bool ScriptCall::Bool(size_t index) const {
    return Argument(args, index).ToBool();
}

ScriptObject::ScriptObject(ScriptServices& services) : services(services) {}

ScriptObject::~ScriptObject() = default;

int ScriptObject::FindMember(std::string_view name) {
    size_t low = 0;
    size_t high = kMethodCount;
    while (low < high) {
        const size_t middle = (low + high) / 2;
        const int order = CompareNoCase(kTable[middle].name, name);
        if (order == 0)
            return static_cast<int>(middle);
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return kNoMember;
}

const void* ScriptObject::MemberTableKey() const {
    return &kTableKey;
}

vbs::Value ScriptObject::Invoke(vbs::Context& context, int member, vbs::InvokeKind kind,
                                std::span<vbs::Value> args) {
    if (member < 0 || static_cast<size_t>(member) >= kMethodCount ||
        (kind != vbs::InvokeKind::Method && kind != vbs::InvokeKind::PropertyGet))
        vbs::RaiseError(438);
    const ScriptMethodEntry& entry = kTable[static_cast<size_t>(member)];
    if (args.size() < static_cast<size_t>(entry.minArgs) || args.size() > static_cast<size_t>(entry.maxArgs))
        vbs::RaiseError(450);
    ScriptCall call{*this, context, args};
    return entry.call(call);
}

void ScriptObject::SetPluginIdentity(int slotNumber, std::string fileName) {
    slot = slotNumber;
    pluginFileName = std::move(fileName);
}

void ScriptObject::Message(std::string_view text) {
    services.messages.Show(text, texts::kMessageBoxCaption);
}

void ScriptObject::Log(std::string_view text) {
    services.log.Write(text);
}

Sprite* ScriptObject::SpriteAt(int n) {
    if (n < 0 || n >= kSpriteCount) {
        Message(texts::kInvalidSpriteNumber);
        return nullptr;
    }
    if (!sprites[static_cast<size_t>(n)]) {
        Message(std::string(texts::kSpritePrefix) + std::to_string(n) + std::string(texts::kNotInitialisedSuffix));
        return nullptr;
    }
    return sprites[static_cast<size_t>(n)].get();
}

std::mt19937& ScriptObject::Random() {
    // Seeded once for the process: seeding from the tick count at every call gives the same numbers
    // to every call within one millisecond.
    static std::mt19937 generator(static_cast<uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^ 0x9e3779b9u));
    return generator;
}

Sprite* ScriptObject::CachedPicture(const std::string& file, const std::string& mask) {
    const std::optional<int64_t> modified = services.files.ModifiedTime(file);
    for (size_t i = 0; i < pictureCache_.size(); ++i) {
        CachedPictureEntry& entry = pictureCache_[i];
        if (entry.file != file || entry.mask != mask)
            continue;
        if (entry.modified != modified) {
            pictureCache_.erase(pictureCache_.begin() + static_cast<ptrdiff_t>(i));
            break;
        }
        std::rotate(pictureCache_.begin() + static_cast<ptrdiff_t>(i), pictureCache_.begin() + static_cast<ptrdiff_t>(i) + 1,
                    pictureCache_.end());
        return pictureCache_.back().sprite.get();
    }
    auto sprite = std::make_unique<Sprite>(services.sprites);
    if (!sprite->CreateFromFile(file))
        return nullptr;
    if (!mask.empty())
        sprite->SetMask(mask);
    sprite->EnableColourKey(true);
    if (pictureCache_.size() >= kPictureCacheSize)
        pictureCache_.erase(pictureCache_.begin());
    pictureCache_.push_back({file, mask, modified, std::move(sprite)});
    return pictureCache_.back().sprite.get();
}

} // namespace quelix
