q = 5
Print q + 1