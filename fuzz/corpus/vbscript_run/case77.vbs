Sub S()
x = CLng("a")
Print "not here"
End Sub
On Error Resume Next
S
Print Err.Number