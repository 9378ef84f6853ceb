# cmake -DOUTPUT=file -DPARTS=a.c|b.c|... -P JoinSkeleton.cmake
# Writes the plain text of one skeleton: its parts from skeleton/parts, one
# after the other. The table scanner and the scanner of direct code share the
# parts that read input, keep the memo and count lines. Lines that start with
# // at the top of a part are notes for whoever edits the parts (C89 has no
# such comments): the joined text leaves them out.
string(REPLACE "|" ";" parts "${PARTS}")
set(text "")
foreach(part IN LISTS parts)
  file(READ "${part}" piece)
  string(REGEX REPLACE "^(//[^\n]*\n)+" "" piece "${piece}")
  string(APPEND text "${piece}")
endforeach()
file(WRITE "${OUTPUT}.new" "${text}")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
