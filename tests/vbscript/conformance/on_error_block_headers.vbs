' Under On Error Resume Next a block header that raises does not skip its block: the engine goes on
' into it, with the error in Err.
On Error Resume Next

If 1 / 0 Then
    MsgBox "into If, Err " & Err.Number
Else
    MsgBox "not the Else"
End If
'> into If, Err 11

Err.Clear
x = 0
If x = 1 Then
    MsgBox "not this"
ElseIf CLng("abc") Then
    MsgBox "into ElseIf, Err " & Err.Number
End If
'> into ElseIf, Err 13

Err.Clear
n = 0
Do While 1 / 0
    n = n + 1
    MsgBox "into Do While " & n
    If n = 2 Then Exit Do
Loop
'> into Do While 1
'> into Do While 2

Err.Clear
n = 0
Do Until CLng("x")
    n = n + 1
    If n = 1 Then MsgBox "into Do Until"
    Exit Do
Loop
'> into Do Until

Err.Clear
For Each item In 42
    MsgBox "For Each body once, Err " & Err.Number & ", item [" & item & "]"
Next
'> For Each body once, Err 451, item []

Err.Clear
Set nothingHere = Nothing
For Each item In nothingHere
    MsgBox "For Each over Nothing, Err " & Err.Number
Next
'> For Each over Nothing, Err 91

Err.Clear
With 42
    MsgBox "into With, Err " & Err.Number
End With
'> into With, Err 424

' Without On Error Resume Next nothing changes: a failing header is an error.
On Error GoTo 0
Err.Clear
MsgBox "done"
'> done
