Class C
Public Default Function Value(i)
Value = i * 10
End Function
End Class
Set o = New C
Print o(2)