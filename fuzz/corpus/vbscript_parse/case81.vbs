ExecuteGlobal "Function G()" & vbCrLf & "G = 5" & vbCrLf & "End Function"
Print G()