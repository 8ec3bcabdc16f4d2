Class C
Sub Class_Initialize
Print "init"
End Sub
Sub Class_Terminate
Print "term"
End Sub
End Class
Set o = New C
Set o = Nothing
Print "after"