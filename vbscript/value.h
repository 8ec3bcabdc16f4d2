#pragma once
// The script's one value type: a Variant as the Windows script engine knows it. Sixteen bytes: a type
// tag and a payload; strings, arrays and objects are shared through an intrusive, single-threaded
// reference count (an engine runs on one thread). Arrays have value semantics: assignment shares the
// storage and the first write copies it.
//
// Text is Windows-1252 bytes, as everywhere in the system.
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vbs {

// VarType numbers.
enum class Type : uint16_t {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Object = 9, // also Nothing (no object)
    Error = 10, // only as "missing argument"
    Boolean = 11,
    Variant = 12,
    Byte = 17,
    Array = 8192, // VarType of an array is Array + Variant
    Ref = 0x4000, // internal: a ByRef slot, never seen by scripts or built-ins
};

class Context;
class Value;

// Base of everything shared by reference count. Not thread-safe on purpose.
class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted() = default;
    void AddRef() noexcept { ++refCount_; }
    void Release() noexcept {
        if (--refCount_ == 0)
            LastReleased();
    }
    int32_t RefCount() const noexcept { return refCount_; }

protected:
    // Called when the count drops to zero; deletes by default (deferred when deletions nest deeply,
    // so that a long chain of objects never exhausts the stack). Script classes run Class_Terminate.
    virtual void LastReleased() noexcept;
    int32_t refCount_ = 0;
};

// Owning pointer for RefCounted things.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(T* p) : p_(p) {
        if (p_)
            p_->AddRef();
    }
    Ref(const Ref& o) : Ref(o.p_) {}
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <typename U> Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.Get())) {}
    ~Ref() {
        if (p_)
            p_->Release();
    }
    Ref& operator=(Ref o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    T* Detach() { return std::exchange(p_, nullptr); }

private:
    T* p_ = nullptr;
};

template <typename T, typename... A> Ref<T> MakeRef(A&&... a) {
    return Ref<T>(new T(std::forward<A>(a)...));
}

struct StringData final : RefCounted {
    explicit StringData(std::string t) : text(std::move(t)) {}
    std::string text;
};

struct ArrayData;

enum class InvokeKind : uint8_t { Method, PropertyGet, PropertyLet, PropertySet };

// An object a script holds: script classes, built-in objects (RegExp, Dictionary, ...) and host
// objects. Members are found by name, without regard to case, once; later calls use the number.
class Object : public RefCounted {
public:
    static constexpr int kNoMember = -1;
    // The default property: obj(args), "x = obj" of a non-object use, "obj = x" where allowed.
    static constexpr int kDefaultMember = -2;

    // Member number for a name (compare without regard to case), or kNoMember.
    virtual int FindMember(std::string_view name) = 0;
    // Calls a member. For PropertyLet/PropertySet the new value is the last argument. Unknown members
    // or kinds raise error 438 ("Object doesn't support this property or method").
    virtual Value Invoke(Context& context, int member, InvokeKind kind, std::span<Value> args) = 0;
    // TypeName() of the object ("Dictionary", "IRegExp2", the class name of a script class, ...).
    virtual std::string TypeName() const = 0;
    // For Each: appends the items to enumerate; false when the object is not a collection (error 438).
    virtual bool Enumerate(Context& context, std::vector<Value>& items);
    // Member numbers are the same for every object answering the same non-null key: call sites then
    // remember the number. nullptr (the default) means look the name up at every call.
    virtual const void* MemberTableKey() const { return nullptr; }
};

class Value {
public:
    Value() noexcept : type_(Type::Empty) { u_.bits = 0; }
    Value(const Value& o) noexcept : type_(o.type_), u_(o.u_) { Retain(); }
    Value(Value&& o) noexcept : type_(o.type_), u_(o.u_) { o.type_ = Type::Empty; }
    ~Value() { Drop(); }
    Value& operator=(const Value& o) noexcept {
        if (this != &o) {
            Value t(o);
            Swap(t);
        }
        return *this;
    }
    // The old contents are released after the new ones are in place, so that code run by a
    // releasing object (Class_Terminate) never sees a half-assigned variable.
    Value& operator=(Value&& o) noexcept {
        if (this != &o) {
            const Type oldType = type_;
            const Payload oldPayload = u_;
            type_ = o.type_;
            u_ = o.u_;
            o.type_ = Type::Empty;
            if (oldType == Type::String || oldType == Type::Object || oldType == Type::Array) {
                Value old;
                old.type_ = oldType;
                old.u_ = oldPayload;
            }
        }
        return *this;
    }
    void Swap(Value& o) noexcept {
        std::swap(type_, o.type_);
        std::swap(u_, o.u_);
    }

    // Replaces the value with a number where it is. A value that held no counted storage is just
    // overwritten; otherwise the ordinary assignment releases the old contents after the new ones
    // are in place. For loop counters and running sums, which are assigned at every step.
    void SetInteger(int16_t i) noexcept { SetSmall(Type::Integer, SmallBits(i)); }
    void SetLong(int32_t l) noexcept { SetSmall(Type::Long, SmallBits(l)); }
    void SetDouble(double d) noexcept {
        if (IsCounted()) {
            *this = Double(d);
            return;
        }
        type_ = Type::Double;
        u_.f64 = d;
    }

    // Constructors by type.
    static Value Null() { return Value(Type::Null); }
    static Value Missing() { return Value(Type::Error); }
    static Value Boolean(bool b) { return Value(Type::Boolean, SmallBits<int16_t>(b ? -1 : 0)); }
    static Value Byte(uint8_t b) { return Value(Type::Byte, SmallBits(b)); }
    static Value Integer(int16_t i) { return Value(Type::Integer, SmallBits(i)); }
    static Value Long(int32_t l) { return Value(Type::Long, SmallBits(l)); }
    static Value Single(float f) {
        Value v(Type::Single);
        v.u_.f32 = f;
        return v;
    }
    static Value Double(double d) {
        Value v(Type::Double);
        v.u_.f64 = d;
        return v;
    }
    // Currency is a 64-bit count of 1/10000 units.
    static Value CurrencyRaw(int64_t tenThousandths) {
        Value v(Type::Currency);
        v.u_.i64 = tenThousandths;
        return v;
    }
    static Value Date(double oleDate) {
        Value v(Type::Date);
        v.u_.f64 = oleDate;
        return v;
    }
    static Value String(std::string text);
    static Value String(std::string_view text) { return String(std::string(text)); }
    static Value String(const char* text) { return String(std::string(text)); }
    static Value Object(Ref<vbs::Object> object);
    static Value Nothing() { return Object(nullptr); }
    static Value Array(Ref<ArrayData> array);
    // A one-dimensional array of these values (Array(...), Split, ...).
    static Value ArrayOf(std::vector<Value> items);
    // Smallest integer type holding n: Integer, then Long, then Double.
    static Value Number(int64_t n);

    Type GetType() const { return type_; }
    bool IsEmpty() const { return type_ == Type::Empty; }
    bool IsNull() const { return type_ == Type::Null; }
    bool IsMissing() const { return type_ == Type::Error; }
    bool IsString() const { return type_ == Type::String; }
    bool IsObject() const { return type_ == Type::Object; } // includes Nothing
    bool IsNothing() const { return type_ == Type::Object && u_.obj == nullptr; }
    bool IsArray() const { return type_ == Type::Array; }
    // The type itself is a number: Byte, Integer, Long, Single, Double, Currency, Date, Boolean. Not
    // the script's IsNumeric, which asks whether a value reads as a number ("12" does, a Date does not).
    bool HasNumericType() const;
    bool IsIntegral() const { return type_ == Type::Integer || type_ == Type::Long || type_ == Type::Byte; }

    // Raw payloads: only valid for the matching type.
    bool RawBool() const { return u_.i16 != 0; }
    uint8_t RawByte() const { return u_.u8; }
    int16_t RawInteger() const { return u_.i16; }
    int32_t RawLong() const { return u_.i32; }
    float RawSingle() const { return u_.f32; }
    double RawDouble() const { return u_.f64; }
    int64_t RawCurrency() const { return u_.i64; }
    double RawDate() const { return u_.f64; }
    const std::string& RawString() const { return u_.str->text; }
    vbs::Object* RawObject() const { return u_.obj; }
    ArrayData* RawArray() const { return u_.arr; }
    // The array storage, copied first when shared, so that it may be changed.
    ArrayData* MutableArray();
    // A string that may be appended to in place (copied first when shared).
    std::string& MutableString();

    // Conversions as the C* functions do them. Each raises the script error the Windows engine
    // raises: 13 Type mismatch, 6 Overflow, 94 Invalid use of Null.
    double ToDouble() const;       // CDbl
    float ToSingle() const;        // CSng
    int32_t ToLong() const;        // CLng (banker's rounding)
    int16_t ToInteger() const;     // CInt (banker's rounding)
    uint8_t ToByte() const;        // CByte
    int64_t ToCurrencyRaw() const; // CCur, in 1/10000 units
    bool ToBool() const;           // CBool; also the truth of If/While conditions
    double ToDate() const;         // CDate
    std::string ToString() const;  // CStr; Null raises 94
    // Text for concatenation: like ToString but Null and Empty give "".
    std::string ToText() const;
    // The value as a number for arithmetic: numeric types kept, Empty -> Integer 0, Boolean kept,
    // numeric strings -> Double, other strings raise 13. Null stays Null.
    Value ToNumeric() const;
    // Objects: the default property's value (error 438 when there is none); other values unchanged.
    Value Dereferenced(Context* context) const;

    // TypeName and VarType as scripts see them.
    std::string TypeName() const;
    int VarType() const;

    // Internal (ByRef slots).
    static Value MakeRef(Value* target) {
        Value v(Type::Ref);
        v.u_.ref = target;
        return v;
    }
    Value* RefTarget() const { return u_.ref; }

private:
    explicit Value(Type t) noexcept : type_(t) { u_.bits = 0; }
    Value(Type t, int64_t bits) noexcept : type_(t) { u_.bits = bits; }
    // A small number's payload written whole, with the bytes its field leaves over zero: a value
    // made and copied at once (a loop counter) then reads back in one piece what was written in one
    // piece, where a narrow write followed by a wide read stalls the processor.
    template <typename T> static int64_t SmallBits(T x) noexcept {
        if constexpr (std::endian::native == std::endian::little) {
            return static_cast<int64_t>(static_cast<std::make_unsigned_t<T>>(x));
        } else {
            Payload p;
            p.bits = 0;
            std::memcpy(&p, &x, sizeof x);
            return p.bits;
        }
    }
    void SetSmall(Type t, int64_t bits) noexcept {
        if (IsCounted()) {
            *this = Value(t, bits);
            return;
        }
        type_ = t;
        u_.bits = bits;
    }
    bool IsCounted() const noexcept {
        return type_ == Type::String || type_ == Type::Object || type_ == Type::Array;
    }
    void Retain() noexcept {
        if (IsCounted())
            RetainCounted();
    }
    void Drop() noexcept {
        if (IsCounted())
            DropCounted();
    }
    void RetainCounted() noexcept;
    void DropCounted() noexcept;

    Type type_;
    union Payload {
        int64_t bits;
        uint8_t u8;
        int16_t i16;
        int32_t i32;
        int64_t i64;
        float f32;
        double f64;
        StringData* str;
        vbs::Object* obj;
        ArrayData* arr;
        Value* ref;
    } u_;
};

// A (possibly multi-dimensional) array. Elements are stored with the first index varying fastest,
// as the Windows engine stores them; all lower bounds are 0.
struct ArrayData final : RefCounted {
    std::vector<Value> items;
    std::vector<int32_t>
        counts;             // elements per dimension (upper bound + 1); empty for an erased dynamic array
    bool fixedSize = false; // declared with bounds (Dim a(3)): ReDim and Erase of its size refused
    int32_t locks = 0;      // ByRef element references in flight: resizing refused meanwhile
    int32_t Dimensions() const { return static_cast<int32_t>(counts.size()); }
    int32_t UpperBound(int dim) const { return counts[dim] - 1; } // dim is 0-based
};

// Longest text and largest array a script may build (error 14 "Out of string space" and 7 "Out of
// memory" beyond), so that a runaway script cannot take all of the machine's memory.
inline constexpr size_t kMaxStringLength = 64u << 20;
inline constexpr size_t kMaxArrayElements = 16u << 20;

} // namespace vbs
