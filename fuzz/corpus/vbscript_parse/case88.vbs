On Error Resume Next
Execute "x = ("
Print Err.Number