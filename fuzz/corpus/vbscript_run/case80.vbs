On Error Resume Next
x = CInt("z")
Print Err