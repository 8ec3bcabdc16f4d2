FRAMESCRIPT=YES;
QuelixDef CommonFunctions
Function Twice(x)
  Twice = x * 2
End Function
end QuelixDef
QuelixEvent OnInitConfig
If Twice(1) = 2 Then
  n = 1
End Iff
end QuelixEvent
QuelixEvent OnFrameDisplay
  x = Twice(2)
end QuelixEvent
