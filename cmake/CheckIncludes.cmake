# Stops the build when code includes a library header outside the engine layer. Library
# headers live in /usr/include, where include roots cannot hide them, so this reads the
# #include lines instead:
# - src/game, src/scenes and app/ include no SDL, GL, Bullet, Recast/Detour, curl, SQLite,
#   stb, libpng, zlib, httplib, fontconfig, FreeType or HarfBuzz header;
# - src/game includes no JSON library either, nor does any header under src/scenes: JSON is
#   read inside scene sources, behind types of our own;
# - in src/platform only the desktop backend's files (DESKTOP_FILES) include SDL or GL, and
#   src/game and src/scenes include none of its headers (the app wires the backend);
# - nothing reaches past its include root with "../".
# Run as: cmake -DSOURCE_DIR=<tree> [-DDESKTOP_FILES=a.cpp,b.cpp] -P CheckIncludes.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckIncludes: SOURCE_DIR is not set")
endif()

string(REPLACE "," ";" DESKTOP_FILES "${DESKTOP_FILES}")

set(window_gl "SDL[^/]*\\.h|SDL2/|epoxy/|GL/|GLES[0-9]*/|EGL/|KHR/")
set(engine_libs "${window_gl}|bt[A-Za-z0-9_]*\\.h|Bullet[A-Za-z]*/|LinearMath/|bullet/|Recast|Detour|recastnavigation/|curl/|sqlite3|stb/|stb_[a-z_]+\\.h|png\\.h|libpng[0-9]*/|zlib\\.h|httplib|fontconfig/|ft2build\\.h|freetype/|hb\\.h|hb-[a-z-]+\\.h|harfbuzz/")
set(json_lib "nlohmann/")
# The desktop backend's headers, as game code would spell them: platform/render/GlRenderer.h.
set(desktop_headers "")
foreach(f IN LISTS DESKTOP_FILES)
  string(REGEX REPLACE "\\.cpp$" ".h" h "${f}")
  if(EXISTS ${h})
    file(RELATIVE_PATH h ${SOURCE_DIR}/src ${h})
    string(REPLACE "." "\\." h "${h}")
    list(APPEND desktop_headers "${h}")
  endif()
endforeach()
list(JOIN desktop_headers "|" desktop_headers)

set(problems "")

# Adds a line to `problems` for each #include in `file` whose name matches `pattern`.
function(check_file file pattern why)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" name "${line}")
    if(name MATCHES "^(${pattern})")
      list(APPEND problems "${rel}: #include ${name}: ${why}")
    endif()
  endforeach()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE game_files ${SOURCE_DIR}/src/game/*.h ${SOURCE_DIR}/src/game/*.cpp)
file(GLOB_RECURSE scene_headers ${SOURCE_DIR}/src/scenes/*.h)
file(GLOB_RECURSE scene_sources ${SOURCE_DIR}/src/scenes/*.cpp)
file(GLOB_RECURSE app_files ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp)
file(GLOB_RECURSE platform_files ${SOURCE_DIR}/src/platform/*.h ${SOURCE_DIR}/src/platform/*.cpp)

set(outside "is a library header: only src/platform/ includes it")
foreach(f IN LISTS game_files)
  check_file(${f} "${engine_libs}|${json_lib}" "${outside}")
endforeach()
foreach(f IN LISTS scene_headers)
  check_file(${f} "${engine_libs}|${json_lib}" "${outside} (JSON: scene sources only)")
endforeach()
foreach(f IN LISTS scene_sources app_files)
  check_file(${f} "${engine_libs}" "${outside}")
endforeach()
if(desktop_headers)
  foreach(f IN LISTS game_files scene_headers scene_sources)
    check_file(${f} "${desktop_headers}" "the desktop backend is wired by the app, not by game or scene code")
  endforeach()
endif()
foreach(f IN LISTS game_files scene_headers scene_sources app_files platform_files)
  check_file(${f} "\\.\\./" "include from the layer roots, not with ../")
endforeach()
foreach(f IN LISTS platform_files)
  if(NOT f IN_LIST DESKTOP_FILES)
    check_file(${f} "${window_gl}" "window and GL headers belong to the desktop backend (list the file in NW_DESKTOP_SOURCES, src/platform/CMakeLists.txt, to build it into nw_desktop)")
  endif()
endforeach()

if(problems)
  list(LENGTH problems count)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "${count} include(s) cross the layers:\n  ${text}")
endif()
