Const Pi = 3.5, Name = "n"
Print Pi & Name