a = Array("x", 2, True)
Print LBound(a), UBound(a), a(2), TypeName(a)