Sub S(a, b, c)
Print TypeName(b)
End Sub
S 1, , 3