Dim a(2)
a(0) = 1 : a(2) = 3
Print UBound(a), a(0) + a(2)