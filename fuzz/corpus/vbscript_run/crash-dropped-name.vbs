g = 1
Sub S()
g = g + 1
End Sub
S
Print g