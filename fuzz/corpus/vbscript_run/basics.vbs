Dim x, s
x = 1 + 2
MsgBox "x=" & x
For i = 1 To 3
  s = s & i
Next
MsgBox s
Function Fib(n)
  If n < 2 Then Fib = n Else Fib = Fib(n-1) + Fib(n-2)
End Function
MsgBox Fib(20)
Class Foo
  Private m
  Public Property Get V : V = m : End Property
  Public Property Let V(a) : m = a * 2 : End Property
  Sub Class_Initialize : m = 5 : End Sub
End Class
Set o = New Foo
MsgBox o.V
o.V = 21
MsgBox o.V
Dim a(3)
a(1) = "q"
MsgBox UBound(a) & a(1) & TypeName(a)
On Error Resume Next
y = 1 / 0
MsgBox Err.Number & " " & Err.Description
On Error GoTo 0
MsgBox 1E+20 & " " & 0.00001 & " " & 3.5 & " " & (True + True) & " " & TypeName(32767+1)
Select Case 3
Case 1, 2: MsgBox "no"
Case 3: MsgBox "three"
End Select
With o
  .V = 2
  MsgBox .V
End With
Sub Inc(ByRef q) : q = q + 1 : End Sub
z = 5 : Inc z : MsgBox z
Execute "w = 7"
MsgBox Eval("w * 2")
MsgBox Len("hello") & Left("hello", 2) & UCase("abc")
Do While z < 10 : z = z + 1 : Loop
MsgBox z
