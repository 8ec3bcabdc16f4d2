Function Twice(x)
Twice = x * 2
End Function
Set f = GetRef("Twice")
Print f(21)