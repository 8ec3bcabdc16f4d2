Sub S()
y = 2
End Sub
S
Print IsEmpty(y)