i = 0
Do
i = i + 1
Loop Until i >= 5
Print i