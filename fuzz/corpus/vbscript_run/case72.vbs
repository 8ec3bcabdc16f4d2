Class C
Private n
Sub Add(x)
n = n + x
End Sub
Function Total()
Add 2
Add 3
Total = n
End Function
End Class
Set o = New C
Print o.Total()