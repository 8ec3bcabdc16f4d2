#pragma once
// The text form shared by layout scripts ("Quelix.vbs") and plug-ins (".qlxplug"): VBScript cut
// into named sections by marker texts found anywhere in the file, a global-variables section of
// typed declarations, and the rewriting of the declared names into the script object's variable
// store calls. Plain data in, plain data out: showing messages and running code is the caller's.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

inline constexpr std::string_view kGlobalVariablesHeader = "QuelixDef GlobalVariables";
inline constexpr std::string_view kCommonFunctionsHeader = "QuelixDef CommonFunctions";
inline constexpr std::string_view kDefinitionEnd = "end QuelixDef";
inline constexpr std::string_view kEventHeaderPrefix = "QuelixEvent ";
inline constexpr std::string_view kEventEnd = "end QuelixEvent";

// The most names of one kind a script may declare (indexes 0 to 254).
inline constexpr size_t kMostDeclaredVariables = 255;

struct Section {
    enum class State {
        Missing,      // no header
        Unterminated, // a header without its end marker after it
        Found,
    };
    State state = State::Missing;
    std::string_view body; // from right after the header to right before the end marker
};

// The first occurrence of the header (case-sensitive) and the first end marker after it.
Section FindSection(std::string_view text, std::string_view header, std::string_view endMarker);

// Lone LF (and lone CR) line ends become CR LF, so files written on any system read alike.
std::string NormaliseLineEnds(std::string_view text);

// Whether the bytes look like a text file (no NUL byte).
bool LooksLikeText(std::string_view bytes);

enum class VariableKind { Integer, String, Float };

struct Declarations {
    std::array<std::vector<std::string>, 3> names; // by VariableKind, in declaration order
    const std::vector<std::string>& Of(VariableKind kind) const { return names[static_cast<size_t>(kind)]; }
    bool Empty() const { return names[0].empty() && names[1].empty() && names[2].empty(); }
};

// Why a global-variables section was refused, with the text the message names.
struct DeclarationError {
    enum class Kind { MissingSemicolon, MissingPrefix, TooManyIntegers, TooManyStrings, TooManyFloats };
    Kind kind = Kind::MissingSemicolon;
    std::string text; // the declared text (for MissingPrefix)
    size_t at = 0;    // where in the section the refused declaration's keyword starts
};

// Reads "integer NAME;", "string NAME;" and "float NAME;" declarations (each kind searched in
// turn, integers first); names must contain "G_". Stops at the first error.
std::optional<DeclarationError> ReadDeclarations(std::string_view section, Declarations& out);

// A statement that assigns a declared variable with a space before "=" ("G_x = 5"): it is kept as a
// comparison whose result is dropped, so it has no effect.
struct SpacedAssignment {
    std::string name;
    int line = 0; // 0-based line of the code text
};

// Rewrites the declared names of a code text into the variable store calls: NAME= at the start of a
// statement becomes "StoreIntVar k," (StoreStringVar, StoreFloatVar), every other use
// "GetIntVar(k)" (GetStringVar, GetFloatVar). Only whole identifiers are replaced (a declared G_a
// leaves G_ab alone), names are matched as written, and string literals and comments are left as
// they are. Spaced assignments are reported through `spaced` when given.
std::string RewriteVariables(std::string_view code, const Declarations& declarations,
                             std::vector<SpacedAssignment>* spaced = nullptr);

} // namespace quelix
