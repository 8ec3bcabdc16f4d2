Sub S(a, b)
Print a & b
End Sub
S 1, 2
Call S(3, 4)
S (5), 6