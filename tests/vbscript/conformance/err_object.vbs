' Err.Raise takes what it is not given from what Err still holds: a re-raise keeps its source and text.
On Error Resume Next
Err.Raise 1001, "MySource", "My text"
Err.Raise Err.Number
MsgBox Err.Number & " " & Err.Source & " " & Err.Description
'> 1001 MySource My text
Err.Clear
Err.Raise 5
MsgBox Err.Source & ": " & Err.Description
'> Microsoft VBScript runtime error: Invalid procedure call or argument
' HelpFile and HelpContext are kept, and cleared with the rest.
Err.Clear
Err.Raise 6, , , "help.chm", 42
MsgBox Err.Description & " " & Err.HelpFile & " " & Err.HelpContext
'> Overflow help.chm 42
Err.Clear
MsgBox "[" & Err.HelpFile & "] " & Err.HelpContext
'> [] 0
