For x = 0 To 1 Step 0.5
Print x
Next