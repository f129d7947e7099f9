#shader Test/NoCompile
#vertex
void main() { gl_Position = vec4(in_Position, 1.0); }
#fragment
void main() { out_Color = undefinedThing; }
