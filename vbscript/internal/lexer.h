#pragma once
// Turns a code text into tokens. Line ends and ":" both end a statement; " _" at a line end joins
// lines; comments (' and Rem) run to the line end. Lines are counted from 0.
#include "vbscript/value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vbs {

enum class Tok : uint8_t {
    End,     // end of text
    Newline, // line end or ":"
    Name,    // identifier or keyword (see Keyword)
    Literal, // number, string or date literal (value in Token::literal)
    Op,      // operator or punctuation (see Token::op)
};

enum class Kw : uint8_t {
    None,
    And,
    ByRef,
    ByVal,
    Call,
    Case,
    Class,
    Const,
    Default,
    Dim,
    Do,
    Each,
    Else,
    ElseIf,
    Empty,
    End,
    Eqv,
    Erase,
    Error,
    Exit,
    Explicit,
    False,
    For,
    Function,
    Get,
    GoTo,
    If,
    Imp,
    In,
    Is,
    Let,
    Loop,
    Me,
    Mod,
    New,
    Next,
    Not,
    Nothing,
    Null,
    On,
    Option,
    Or,
    Preserve,
    Private,
    Property,
    Public,
    ReDim,
    Resume,
    Select,
    Set,
    Step,
    Stop,
    Sub,
    Then,
    To,
    True,
    Until,
    Wend,
    While,
    With,
    Xor,
};

// Operators: single characters, plus these codes for two-character ones.
enum : char { kOpLe = 'l', kOpGe = 'g', kOpNe = 'n' };

struct Token {
    Tok kind = Tok::End;
    Kw keyword = Kw::None;
    char op = 0;
    bool spaceBefore = false; // whitespace right before the token
    int32_t line = 0;
    int32_t column = 0;
    std::string text; // the name as written (Name)
    Value literal;
};

// Whether a keyword may not serve as a variable or procedure name.
bool IsReservedKeyword(Kw keyword);

// Tokenises the whole text; a lexical error throws ScriptError (syntax error numbers 10xx) with its line.
std::vector<Token> Tokenize(std::string_view code);

} // namespace vbs
