' Forms layout scripts and plug-ins use.
' "End Sub" after a statement on the same line.
Sub OneLine() : MsgBox "one line" : End Sub
OneLine
'> one line
Sub TwoLines()
    MsgBox "two lines": End Sub
TwoLines
'> two lines
' A parenthesised callee takes its arguments as any other value does.
Dim pair, picked
pair = Array(10, 20)
picked = (pair)(1)
MsgBox picked
'> 20
Function Pairs()
    Pairs = Array("a", "b")
End Function
picked = (Pairs())(0) & Pairs()(1)
MsgBox picked
'> ab
' A Const in a branch that never runs is declared all the same, from the start of the code.
MsgBox "early " & Later
'> early 7
If False Then
    Const Later = 7
End If
MsgBox Later + 1
'> 8
' "Dim" in code that Execute runs inside a procedure declares a local of that procedure.
Sub RunsExecute()
    Execute "Dim inner : inner = 3"
    MsgBox "inside " & inner
End Sub
RunsExecute
'> inside 3
MsgBox "outside [" & inner & "]"
'> outside []
' ... and for a name the procedure never mentions, which later Execute and Eval code of the same call
' see, and which neither another call nor the code outside sees.
Sub DeclaresUnseen(value)
    Execute "Dim unseen : unseen = " & value
    Execute "MsgBox ""again "" & unseen"
    MsgBox "eval " & Eval("unseen * 2")
End Sub
DeclaresUnseen 4
'> again 4
'> eval 8
Sub ReadsUnseen()
    Execute "MsgBox ""fresh ["" & unseen & ""]"""
End Sub
ReadsUnseen
'> fresh []
MsgBox "global [" & unseen & "]"
'> global []
Sub DimAfterUse()
    Execute "late = 5 : Dim late : MsgBox ""late "" & late"
End Sub
DimAfterUse
MsgBox "late outside [" & late & "]"
'> late 5
'> late outside []
' The same executed text names a local in the call that declared it and the global in one that did not.
Sub CountsIn(declare)
    If declare Then Execute "Dim counted"
    Execute "counted = counted + 1 : MsgBox ""counted "" & counted"
End Sub
CountsIn False
CountsIn True
CountsIn False
MsgBox "counted outside " & counted
'> counted 1
'> counted 1
'> counted 2
'> counted outside 2
