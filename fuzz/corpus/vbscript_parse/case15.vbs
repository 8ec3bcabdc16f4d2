a = Array(Array(1, 2), 3)
Print a(0)(1)