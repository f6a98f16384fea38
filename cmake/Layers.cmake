# Each layer's code is reached through an include root of its own in the build tree that
# holds one link, <root>/<layer> -> src/<layer>. A target adds its layer's root PUBLIC, so
# it sees its own layer and, through what it links, the layers below it: never the ones
# above. `#include "game/..."` from platform code finds no file and the build stops.
function(nw_layer_include_root target layer)
  set(root ${PROJECT_BINARY_DIR}/layers/${layer})
  file(MAKE_DIRECTORY ${root})
  set(link ${root}/${layer})
  if(IS_SYMLINK ${link})
    file(READ_SYMLINK ${link} old)
    if(NOT old STREQUAL ${PROJECT_SOURCE_DIR}/src/${layer})
      file(REMOVE ${link})
    endif()
  endif()
  if(NOT IS_SYMLINK ${link})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${layer} ${link} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# The library-header rule (cmake/CheckIncludes.cmake) as part of every build: it reruns when
# any source under src/ or app/ changes, and the layers compile only after it passes.
function(nw_add_include_check desktop_sources)
  file(GLOB_RECURSE checked CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.cpp
    ${PROJECT_SOURCE_DIR}/app/*.h ${PROJECT_SOURCE_DIR}/app/*.cpp)
  string(REPLACE ";" "," desktop "${desktop_sources}")
  set(stamp ${PROJECT_BINARY_DIR}/include-check.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DDESKTOP_FILES=${desktop}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${checked} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMENT "Checking that library headers stay inside src/platform"
    VERBATIM)
  add_custom_target(nw_check_includes ALL DEPENDS ${stamp})
  foreach(layer nw_platform ${NW_BACKEND} nw_game nw_scenes nw_app)
    add_dependencies(${layer} nw_check_includes)
  endforeach()
endfunction()
