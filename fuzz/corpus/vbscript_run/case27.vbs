For Each v In Array(1, 5, "x")
Select Case v
Case 1, 2
Print "low"
Case "x"
Print "ex"
Case Else
Print "other"
End Select
Next