For i = 1 To 10
If i = 3 Then Exit For
Next
Print i