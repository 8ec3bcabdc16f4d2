On Error Resume Next
Err.Raise 1000, "src", "mine"
Print Err.Number, Err.Source, Err.Description