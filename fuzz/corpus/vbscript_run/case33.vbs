For Each x In Array("a", "b")
Print x
Next