QuelixDef CommonFunctions
Sub A
y = = 1
End Sub
QuelixEvent OnInitConfig
end QuelixEvent
