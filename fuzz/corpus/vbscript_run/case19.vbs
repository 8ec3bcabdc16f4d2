x = 1 + _
  2
Print x