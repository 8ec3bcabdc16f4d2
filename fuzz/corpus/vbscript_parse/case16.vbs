a = Array()
Print UBound(a)