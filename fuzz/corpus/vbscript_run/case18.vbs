d = #1/2/2003#
Print Year(d), Month(d), Day(d)