' Spellings the language accepts.
MsgBox (1 >< 2) & " " & (2 >< 2)
'> True False
MsgBox (1 =< 2) & " " & (3 => 2)
'> True True
' A hexadecimal literal with "&" stays an Integer when an Integer holds it; it never wraps.
MsgBox TypeName(&h10&) & " " & &h10& & " " & TypeName(&hFFFF&) & " " & &hFFFF& & " " & &hFFFF
'> Integer 16 Long 65535 -1
MsgBox CByte(True) & " " & CByte(False) & " " & TypeName(CByte(True))
'> 255 0 Byte
