For i = 1 To 3
Next
Print i