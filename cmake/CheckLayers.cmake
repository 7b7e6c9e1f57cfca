# Stops the build when a source folder includes a header of a higher layer. Layers point down only:
# a lower layer that must reach up gets a callback or a route registered by the higher one.
# Run as: cmake -DSOURCE_DIR=<project> -DSTAMP=<file> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)

# Rank of each folder under src/; a folder may include its own rank and below.
set(rank_platform 0)
set(rank_runtime 1)
foreach(folder render text net)
  set(rank_${folder} 2)
endforeach()
set(rank_widgets 3)
foreach(folder tables map characters hud fight items skills trade social army missions minigames gmtools login)
  set(rank_${folder} 4)
endforeach()
set(rank_shell 5)

# Includes that point up and are still being moved (none today).
set(allowed "")

file(GLOB_RECURSE files "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.c")
set(errors "")
foreach(file ${files})
  file(RELATIVE_PATH rel "${SOURCE_DIR}/src" "${file}")
  string(REGEX MATCH "^[^/]+" from "${rel}")
  if(NOT DEFINED rank_${from})
    continue()
  endif()
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">/]+/")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">/]+)/.*" "\\1" to "${line}")
    if(DEFINED rank_${to} AND rank_${to} GREATER rank_${from} AND NOT "${from}->${to}" IN_LIST allowed)
      string(STRIP "${line}" line)
      string(APPEND errors "\n  src/${rel}: ${line} (${from} is below ${to})")
    endif()
  endforeach()
endforeach()

if(errors)
  message(FATAL_ERROR "Includes that point up the layers:${errors}")
endif()
file(TOUCH "${STAMP}")
