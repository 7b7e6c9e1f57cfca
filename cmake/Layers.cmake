# Every build checks that includes point down the layers (cmake/CheckLayers.cmake); nothing of
# either library compiles until the check has passed.
file(GLOB_RECURSE KV9_LAYERED_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.cpp
     ${CMAKE_SOURCE_DIR}/src/*.c)
set(KV9_LAYERS_STAMP ${CMAKE_BINARY_DIR}/layers.stamp)
add_custom_command(
  OUTPUT ${KV9_LAYERS_STAMP}
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DSTAMP=${KV9_LAYERS_STAMP} -P
          ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
  DEPENDS ${KV9_LAYERED_FILES} ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
  COMMENT "Checking that includes point down the layers"
  VERBATIM)
add_custom_target(kv9_layers ALL DEPENDS ${KV9_LAYERS_STAMP})
add_dependencies(kv9_platform kv9_layers)
add_dependencies(kv9_game kv9_layers)
