Set a = Nothing
Print a Is Nothing
Class C
End Class
Set a = New C
Set b = a
Print a Is b, a Is New C