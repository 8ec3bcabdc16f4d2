Sub Inc(n)
n = n + 1
End Sub
Dim a(1)
a(1) = 5
Inc a(1)
Print a(1)