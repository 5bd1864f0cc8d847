# Makes the folder tree that the Check checksums window's tests check, with
# the checksum files that coreutils writes for it: sha256sum's text mode,
# sha512sum's BSD tags and md5sum's binary mode.
#   cmake -DTREE=<folder> -P make_sums_tree.cmake
file(REMOVE_RECURSE ${TREE})
file(MAKE_DIRECTORY "${TREE}/sub dir")
file(WRITE "${TREE}/a.txt" "abc")
file(WRITE "${TREE}/with blank.bin" "the quick brown fox")
file(WRITE "${TREE}/non-ascii é€.txt" "café")
file(WRITE "${TREE}/sub dir/inner.dat" "inner")
file(WRITE "${TREE}/locked.txt" "held open")
file(WRITE "${TREE}/empty" "")
set(names a.txt "with blank.bin" "non-ascii é€.txt" "sub dir/inner.dat" locked.txt empty)
foreach(tool sha256sum "sha512sum;--tag" "md5sum;-b")
  list(GET tool 0 program)
  execute_process(COMMAND ${tool} -- ${names} WORKING_DIRECTORY ${TREE}
                  OUTPUT_FILE ${TREE}/${program}.txt RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${program} failed")
  endif()
endforeach()
