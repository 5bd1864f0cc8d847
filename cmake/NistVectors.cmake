# NIST's byte-oriented SHA-3 known answers, as Debian's
# python3-cryptography-vectors ships them (tools/setup installs it): the
# folder of its SHA3_*.rsp files, found from the package's file list.
# korvane_use_sha3_vectors(TARGET) gives the target that folder, as a Unix
# path, in KORVANE_SHA3_VECTORS (a Windows test reads it through Wine's Z:).
if(NOT KORVANE_SHA3_VECTORS)
  execute_process(COMMAND dpkg -L python3-cryptography-vectors OUTPUT_VARIABLE _files
                  RESULT_VARIABLE _listed ERROR_QUIET)
  if(_listed EQUAL 0 AND _files MATCHES "([^\n]*)/SHA3_256ShortMsg\\.rsp")
    set(KORVANE_SHA3_VECTORS ${CMAKE_MATCH_1} CACHE PATH "NIST's SHA-3 .rsp files")
  else()
    message(FATAL_ERROR "NIST's SHA-3 vectors (python3-cryptography-vectors) are missing: "
                        "run tools/setup")
  endif()
endif()

function(korvane_use_sha3_vectors target)
  target_compile_definitions(${target} PRIVATE "KORVANE_SHA3_VECTORS=\"${KORVANE_SHA3_VECTORS}\"")
endfunction()
