Function F(x)
F = x * 2
End Function
Print F(4)