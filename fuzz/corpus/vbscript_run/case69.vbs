Set a = Nothing
a.Foo