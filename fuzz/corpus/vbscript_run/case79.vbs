Sub S()
On Error Resume Next
x = 1 / 0
Print "in"
End Sub
S
Print "out"