' Conversions at the edges: truth-value texts, number texts as dates, Single against Double, dates
' written the long way.
' Not on a text that reads as a truth value gives a Boolean; on a number text, a Long.
MsgBox TypeName(Not "#FALSE#") & " " & (Not "#FALSE#") & " " & (Not "#TRUE#")
'> Boolean True False
MsgBox (Not "True") & " " & (Not " false ")
'> False True
MsgBox TypeName(Not "5") & " " & (Not "5")
'> Long -6
On Error Resume Next
x = Not "maybe"
MsgBox "not maybe " & Err.Number
'> not maybe 13
Err.Clear
On Error GoTo 0
' A number text is the date of that serial, as the number itself is.
MsgBox CDate("1") & " | " & CDate(" 2 ") & " | " & TypeName(CDate("2")) & " | " & CDate("36526")
'> 12/31/1899 | 1/1/1900 | Date | 1/1/2000
MsgBox Year("1") & " " & Month("1") & " " & Day(" 2 ")
'> 1899 12 1
On Error Resume Next
x = CDate("1x")
MsgBox "cdate 1x " & Err.Number
'> cdate 1x 13
Err.Clear
On Error GoTo 0
' A Single meets a Double at single precision.
MsgBox (CSng(0.1) = 0.1) & " " & (0.1 = CSng(0.1)) & " " & (CSng(1.1) < 1.1) & " " & (CSng(1.1) <> 1.1)
'> True True False False
MsgBox (CSng(0.1) = CSng(0.1)) & " " & (CDbl(CSng(0.1)) = 0.1) & " " & (CSng(0.5) < 0.6)
'> True False True
' FormatDateTime of day 0 shows only the time, as CStr does.
MsgBox FormatDateTime(0) & " | " & FormatDateTime(0, vbLongDate) & " | " & FormatDateTime(0, vbShortDate)
'> 12:00:00 AM | Saturday, December 30, 1899 | 12/30/1899
MsgBox FormatDateTime(0, vbLongTime) & " | " & FormatDateTime(0, vbShortTime) & " | " & FormatDateTime(0.75)
'> 12:00:00 AM | 00:00 | 6:00:00 PM
' Date literals in the long forms CDate reads, and the text FormatDateTime writes read back.
MsgBox #Sunday, December 13, 2026# & " | " & #December 13, 2026 10:15:00 AM# & " | " & #13 Dec 2026#
'> 12/13/2026 | 12/13/2026 10:15:00 AM | 12/13/2026
MsgBox (#Sunday, December 13, 2026# = DateSerial(2026, 12, 13)) & " " & (CDate(FormatDateTime(#7/4/2026#, vbLongDate)) = #July 4, 2026#)
'> True True
