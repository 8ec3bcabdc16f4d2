For i = 3 To 1
Print i
Next
Print i