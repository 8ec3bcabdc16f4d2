S
Sub S()
Print "s"
End Sub