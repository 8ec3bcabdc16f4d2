If x Then
x = 1
