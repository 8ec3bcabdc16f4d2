Sub S()
Print 1
Exit Sub
Print 2
End Sub
S