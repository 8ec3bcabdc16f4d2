For i = 10 To 1 Step -3
Print i
Next