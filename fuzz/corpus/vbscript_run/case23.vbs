x = 2
If x > 3 Then
Print 1
ElseIf x > 1 Then
Print 2
Else
Print 3
End If