Do
For i = 1 To 5
If i = 2 Then Exit Do
Next
Loop
Print i