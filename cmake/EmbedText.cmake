# cmake -DINPUT=FILE -DOUTPUT=FILE.c -DNAME=NAME -P EmbedText.cmake
# Writes a C file that defines `const char NAME[]` (the bytes of INPUT, then
# a NUL) and `const unsigned long NAME_size` (their number, without the NUL).
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT}.part
  "/* Made at build time from ${INPUT} by cmake/EmbedText.cmake. */\n"
  "const char ${NAME}[] = {\n${bytes}0};\n"
  "const unsigned long ${NAME}_size = ${size}ul;\n")
file(RENAME ${OUTPUT}.part ${OUTPUT})
