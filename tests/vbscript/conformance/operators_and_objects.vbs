' Unary minus binds tighter than "^".
MsgBox -3 ^ 2
'> 9
MsgBox 2 ^ -1
'> 0.5
MsgBox -(3 ^ 2)
'> -9
MsgBox 2 * -3 ^ 2
'> 18

' CreateObject makes a RegExp too, as New does.
Set re = CreateObject("VBScript.RegExp")
re.Pattern = "b+"
MsgBox TypeName(re) & " " & re.Replace("abbbc", "-")
'> IRegExp2 a-c

' A member of Nothing wants an object (424); ".name" outside any With is 505.
On Error Resume Next
Set o = Nothing
x = o.Count
MsgBox Err.Number & " " & Err.Description
'> 424 Object required
Err.Clear
o.Run
MsgBox Err.Number
'> 424
Err.Clear
y = .Count
MsgBox Err.Number & " " & Err.Description
'> 505 Invalid or unqualified reference
