x = 5
If x > 3 Then
Print "big"
ElseIf x > 1 Then
Print "mid"
Else
Print "small"
End If