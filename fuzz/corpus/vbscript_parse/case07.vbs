Dim m(1, 2)
m(1, 2) = 7
Print UBound(m, 1), UBound(m, 2), m(1, 2)