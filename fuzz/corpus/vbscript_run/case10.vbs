Dim a(2)
ReDim a(3)