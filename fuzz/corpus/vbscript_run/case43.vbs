Function F()
End Function
Print IsEmpty(F())