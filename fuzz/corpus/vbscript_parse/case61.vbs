Class C
Public Name
Private mAge
Public Property Get Age
Age = mAge
End Property
Public Property Let Age(v)
mAge = v + 1
End Property
Function Hello()
Hello = "hi " & Name
End Function
End Class
Set o = New C
o.Name = "bob"
o.Age = 4
Print o.Hello(), o.Age, TypeName(o)