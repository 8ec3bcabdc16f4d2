' c
x = 1 ' c
Rem c
x = x + 1 : Rem c
Print x