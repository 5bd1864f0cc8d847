# Makes the folder tree with linked folders that the folder scan's test of
# links reads: links to folders are made from the Unix side, which Wine then
# shows as reparse points.
#   cmake -DTREE=<folder> -P make_link_tree.cmake
file(REMOVE_RECURSE ${TREE})
file(MAKE_DIRECTORY ${TREE}/a ${TREE}/c)
file(WRITE ${TREE}/r.txt "abc")
file(WRITE ${TREE}/a/x.txt "abc")
file(WRITE ${TREE}/c/y.txt "xyz")
file(CREATE_LINK .. ${TREE}/a/up SYMBOLIC)
file(CREATE_LINK ../c ${TREE}/a/side SYMBOLIC)
