x = 1
If x = 1 Then Print "a" : Print "b" Else Print "c"
Print "d"