' The demo layout's own script. It counts the frames the menu is drawn on (FRAMESCRIPT=YES;) and
' writes the rate to the debug output once a second.
QuelixDef GlobalVariables
integer G_frames;
integer G_since;
end QuelixDef

QuelixDef CommonFunctions
Sub ReportRate()
    Dim tick
    tick = GetMilliSecondCount()
    If tick - G_since >= 1000 Then
        LogToConsole "Demo layout script: " & G_frames & " frames in the last second"
        G_frames=0
        G_since=tick
    End If
End Sub
end QuelixDef

QuelixEvent OnInitConfig
G_frames=0
G_since=GetMilliSecondCount()
LogToConsole "Demo layout script loaded for " & GameListGetSize() & " games"
end QuelixEvent

QuelixEvent OnFrameDisplay
G_frames=G_frames+1
ReportRate
end QuelixEvent
