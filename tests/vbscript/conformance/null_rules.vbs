' Where the language raises for Null instead of passing it through.
On Error Resume Next
x = Sgn(Null)
MsgBox "Sgn " & Err.Number
'> Sgn 94
Err.Clear
x = DateSerial(2026, Null, 1)
MsgBox "DateSerial " & Err.Number
'> DateSerial 94
Err.Clear
x = TimeSerial(Null, 0, 0)
MsgBox "TimeSerial " & Err.Number
'> TimeSerial 94
Err.Clear
x = InStrRev(Null, "a")
MsgBox "InStrRev " & Err.Number
'> InStrRev 94
Err.Clear
x = Mid("abc", Null)
MsgBox "Mid " & Err.Number
'> Mid 94
Err.Clear
x = Join(Array("a", Null))
MsgBox "Join " & Err.Number
'> Join 94
Err.Clear
x = FormatNumber(Null)
MsgBox "FormatNumber " & Err.Number
'> FormatNumber 13
Err.Clear
x = FormatCurrency(Null)
MsgBox "FormatCurrency " & Err.Number
'> FormatCurrency 13
Err.Clear
x = FormatPercent(Null)
MsgBox "FormatPercent " & Err.Number
'> FormatPercent 13
Err.Clear
x = FormatDateTime(Null)
MsgBox "FormatDateTime " & Err.Number
'> FormatDateTime 13
' InStr still passes Null through.
Err.Clear
MsgBox IsNull(InStr(Null, "a")) & " " & Err.Number
'> True 0
