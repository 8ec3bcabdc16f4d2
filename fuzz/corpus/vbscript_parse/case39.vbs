i = 0
While i < 2
i = i + 1
Wend
Print i