Sub F(n)
ReDim a(5)
End Sub
ReDim a(1)
F a(0)