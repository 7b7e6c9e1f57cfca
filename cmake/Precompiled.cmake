# A build from nothing spends much of its time parsing the same standard headers in every file, and
# the test framework's in every test file. With KV9_PCH they are parsed once: every C++ target
# reuses one precompiled header, the test programs one that adds the test framework. Off by
# default, because a precompiled header keeps ccache from sharing objects between working copies;
# the test command (scripts/test.sh), which builds from nothing, turns it on.
option(KV9_PCH "Precompile the standard and test-framework headers" OFF)

# SDL's compiler flags define _REENTRANT, which glibc ignores; every file defines it so that all of
# them can share one precompiled header.
if(KV9_PCH)
  add_compile_definitions(_REENTRANT)
endif()

# Only the headers most files include: a larger header costs more to load than it saves.
set(KV9_PCH_STD <algorithm> <array> <cstdint> <cstring> <functional> <memory> <string> <string_view> <vector>)

# Called once at the end of the top-level list file, when every target exists.
function(kv9_precompile_everything)
  if(NOT KV9_PCH)
    return()
  endif()
  # C files, should any appear, keep to their own headers.
  set(std ${KV9_PCH_STD})
  set(test ${KV9_PCH_STD} <gtest/gtest.h>)
  list(TRANSFORM std PREPEND "$<$<COMPILE_LANGUAGE:CXX>:")
  list(TRANSFORM std APPEND ">")
  list(TRANSFORM test PREPEND "$<$<COMPILE_LANGUAGE:CXX>:")
  list(TRANSFORM test APPEND ">")
  add_library(kv9_pch_std OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_anchor.cpp)
  target_precompile_headers(kv9_pch_std PRIVATE ${std})
  # The libraries' own, with the sanitizer flags a precompiled header must share with its users.
  add_library(kv9_pch_sanitized OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_anchor.cpp)
  target_precompile_headers(kv9_pch_sanitized PRIVATE ${std})
  kv9_keep_sanitizers(kv9_pch_sanitized)
  # clang takes a precompiled header only into files instrumented as it was: the libraries' one
  # gets the libraries' own flags (libFuzzer's coverage under clang), the fuzz targets one of theirs.
  get_target_property(game_options kv9_game COMPILE_OPTIONS)
  if(game_options)
    target_compile_options(kv9_pch_sanitized PRIVATE ${game_options})
  endif()
  add_library(kv9_pch_fuzz OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_anchor.cpp)
  target_precompile_headers(kv9_pch_fuzz PRIVATE ${std})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(kv9_pch_fuzz PRIVATE -fsanitize=fuzzer)
  endif()
  add_library(kv9_pch_check OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_anchor.cpp)
  target_precompile_headers(kv9_pch_check PRIVATE ${std})
  target_compile_options(kv9_pch_check PRIVATE -O0 -g0)
  get_property(checks GLOBAL PROPERTY KV9_COMPILE_CHECK_TARGETS)
  add_library(kv9_pch_test OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_anchor.cpp)
  target_precompile_headers(kv9_pch_test PRIVATE ${test})
  # With the test framework's own definitions, which every test file sees.
  find_package(GTest REQUIRED)
  target_link_libraries(kv9_pch_test PRIVATE GTest::gtest)
  kv9_test_code(kv9_pch_test)
  kv9_collect_targets(targets ${CMAKE_SOURCE_DIR})
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(target MATCHES "^kv9_pch_" OR NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    if(target IN_LIST checks)
      target_precompile_headers(${target} REUSE_FROM kv9_pch_check)
    elseif(target MATCHES "^test_" OR target STREQUAL "kv9_test_support")
      target_precompile_headers(${target} REUSE_FROM kv9_pch_test)
    elseif(target MATCHES "^fuzz_")
      target_precompile_headers(${target} REUSE_FROM kv9_pch_fuzz)
    elseif(target STREQUAL "kv9_game" OR target STREQUAL "kv9_platform")
      target_precompile_headers(${target} REUSE_FROM kv9_pch_sanitized)
    else()
      target_precompile_headers(${target} REUSE_FROM kv9_pch_std)
    endif()
  endforeach()
  # Files built for another instruction set cannot use a header precompiled without it.
  get_property(sources GLOBAL PROPERTY KV9_ISA_SOURCES)
  if(sources)
    set_source_files_properties(${sources} TARGET_DIRECTORY ${targets} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# Every target but the two libraries (and their precompiled header) drops the sanitizer flags the
# directory gave it; the libraries keep them in their place on the command line, so their objects
# stay the same as a working copy's cached ones.
# With KV9_TEST_DEBUG_INFO off (the test command) they carry no debug information either, a fifth of
# their compile: a report still names their functions, and the libraries' frames keep their lines.
option(KV9_TEST_DEBUG_INFO "Debug information in the tests and tools of the sanitizer build" ON)
set_property(GLOBAL PROPERTY KV9_SANITIZED_TARGETS kv9_platform kv9_game)
function(kv9_keep_sanitizers target)
  set_property(GLOBAL APPEND PROPERTY KV9_SANITIZED_TARGETS ${target})
endfunction()

function(kv9_sanitize_libraries_only)
  if(NOT KV9_SANITIZE)
    return()
  endif()
  get_property(keep GLOBAL PROPERTY KV9_SANITIZED_TARGETS)
  kv9_collect_targets(targets ${CMAKE_SOURCE_DIR})
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(target IN_LIST keep OR NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|MODULE_LIBRARY)$")
      continue()
    endif()
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(NOT options)
      set(options)
    endif()
    list(REMOVE_ITEM options ${KV9_SANITIZE_FLAGS})
    if(NOT KV9_TEST_DEBUG_INFO)
      list(APPEND options -g0)
    endif()
    set_target_properties(${target} PROPERTIES COMPILE_OPTIONS "${options}")
  endforeach()
endfunction()

function(kv9_collect_targets out dir)
  get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    kv9_collect_targets(more ${sub})
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
