Function F()
s = "zz" : F = 1
End Function
Function G()
n = 100 : G = 1
End Function
s = "a" : n = 1
s = s & F()
n = n + G()
Print s, n