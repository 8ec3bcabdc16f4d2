Sub S()
Dim a(1)
a(5) = 1
End Sub
S