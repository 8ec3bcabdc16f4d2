i = 10
Do
i = i + 1
Loop While i < 5
Print i