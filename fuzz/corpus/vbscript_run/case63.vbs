Class C
Private x
End Class
Set o = New C
o.x = 1