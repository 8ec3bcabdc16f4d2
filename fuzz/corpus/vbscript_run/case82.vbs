Sub S()
Dim v
v = 1
Execute "v = v + 41"
Print v
End Sub
S