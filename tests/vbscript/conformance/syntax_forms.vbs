' Spellings the language accepts.
MsgBox (1 >< 2) & " " & (2 >< 2)
'> True False
MsgBox (1 =< 2) & " " & (3 => 2)
'> True True
' A hexadecimal literal with "&" stays an Integer when an Integer holds it; it never wraps.
MsgBox TypeName(&h10&) & " " & &h10& & " " & TypeName(&hFFFF&) & " " & &hFFFF& & " " & &hFFFF
'> Integer 16 Long 65535 -1
MsgBox CByte(True) & " " & CByte(False) & " " & TypeName(CByte(True))
'> 255 0 Byte
' "Property" is a keyword only before Get, Let or Set.
Dim Property
Property = 3
MsgBox Property + 1
'> 4
Sub ShowProperty(Property)
    MsgBox "given " & Property
End Sub
ShowProperty 7
'> given 7
' A procedure inside an If block of global code is hoisted: it exists whether the branch runs or not.
CalledBeforeItsIf
If False Then
    Sub CalledBeforeItsIf()
        MsgBox "hoisted"
    End Sub
End If
'> hoisted
For k = 1 To 1
    Function Twice(n)
        Twice = n * 2
    End Function
Next
MsgBox Twice(21)
'> 42
