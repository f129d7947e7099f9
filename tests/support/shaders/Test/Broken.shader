#shader Test/Broken
this line is outside every section
