Class Box
Private mItem
Public Property Set Item(o)
Set mItem = o
End Property
Public Property Get Item
Set Item = mItem
End Property
Function Self()
Set Self = Me
End Function
End Class
Set b = New Box
Set b.Item = New Box
Print TypeName(b.Item), b.Self() Is b