Class C
Public A, B
End Class
Set o = New C
With o
.A = 1
.B = .A + 1
End With
Print o.A, o.B