QuelixDef GlobalVariables
integer G_a;
string b;
float G_c
end QuelixDef
