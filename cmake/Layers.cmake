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
