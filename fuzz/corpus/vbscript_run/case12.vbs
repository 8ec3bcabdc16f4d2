Dim a(1)
a(0) = 3
Erase a
Print UBound(a), IsEmpty(a(0))