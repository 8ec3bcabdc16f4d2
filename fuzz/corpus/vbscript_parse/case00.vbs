Dim a, b
a = 1 : b = "x"
Print a, b