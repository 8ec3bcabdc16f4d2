Class C
Public Items(2)
End Class
Set o = New C
o.Items(1) = 7
Print o.Items(1)