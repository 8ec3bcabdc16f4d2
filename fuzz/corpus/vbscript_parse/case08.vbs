Dim a()
ReDim a(1)
a(1) = 5
ReDim Preserve a(3)
Print UBound(a), a(1)