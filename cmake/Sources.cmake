# Every subsystem folder's sources are picked up by pattern, so adding a file needs no edit here.
# Files named *_sse2.cpp, *_avx2.cpp or *_avx512.cpp get their instruction set's flags and nothing else does.
function(kv9_glob_sources out folder)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.c)
  foreach(f ${found})
    if(f MATCHES "_sse2\\.cpp$")
      set_source_files_properties(${f} PROPERTIES COMPILE_OPTIONS "-msse2")
      set_property(GLOBAL APPEND PROPERTY KV9_ISA_SOURCES ${f})
    elseif(f MATCHES "_avx2\\.cpp$")
      set_source_files_properties(${f} PROPERTIES COMPILE_OPTIONS "-mavx2;-mbmi2")
      set_property(GLOBAL APPEND PROPERTY KV9_ISA_SOURCES ${f})
    elseif(f MATCHES "_avx512\\.cpp$")
      set_source_files_properties(${f} PROPERTIES COMPILE_OPTIONS "-mavx2;-mbmi2;-mavx512f;-mavx512bw;-mavx512vl")
      set_property(GLOBAL APPEND PROPERTY KV9_ISA_SOURCES ${f})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
