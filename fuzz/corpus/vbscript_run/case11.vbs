Dim a()
Print UBound(a)