# The browser build's libraries: built for WebAssembly by scripts/web-libs.sh into a cache
# outside the clone, named here by NW_WEB_LIBS. They stand in under the desktop's target
# names, so the layers link the same way; what the page has no use for (curl, fontconfig,
# epoxy, threads, Recast) is an empty target, its code replaced by the files under web/.
# FreeType and HarfBuzz are there for NW_FREETYPE (on, as on the desktop).
if(NOT NW_WEB_LIBS OR NOT EXISTS ${NW_WEB_LIBS}/ready)
  message(FATAL_ERROR "NW_WEB_LIBS names no built web libraries: scripts/web.sh builds them")
endif()
set(inc ${NW_WEB_LIBS}/include)
set(lib ${NW_WEB_LIBS}/lib)

function(nw_web_library name)
  cmake_parse_arguments(a "" "" "INCLUDE;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(a_INCLUDE)
    target_include_directories(${name} SYSTEM INTERFACE ${a_INCLUDE})
  endif()
  if(a_LIBS)
    target_link_libraries(${name} INTERFACE ${a_LIBS})
  endif()
endfunction()

nw_web_library(SDL2::SDL2 INCLUDE ${inc}/SDL2 LIBS ${lib}/libSDL2.a)
nw_web_library(SQLite::SQLite3 INCLUDE ${inc} LIBS ${lib}/libsqlite3.a)
nw_web_library(ZLIB::ZLIB INCLUDE ${inc} LIBS ${lib}/libz.a)
nw_web_library(PNG::PNG INCLUDE ${inc} LIBS ${lib}/libpng16.a ZLIB::ZLIB)
nw_web_library(nlohmann_json::nlohmann_json INCLUDE ${inc})
nw_web_library(PkgConfig::FREETYPE INCLUDE ${inc}/freetype2 LIBS ${lib}/libfreetype.a)
nw_web_library(PkgConfig::HARFBUZZ INCLUDE ${inc}/harfbuzz LIBS ${lib}/libharfbuzz.a)
nw_web_library(CURL::libcurl)
nw_web_library(Threads::Threads)
nw_web_library(PkgConfig::FONTCONFIG)
nw_web_library(PkgConfig::EPOXY)
set(STB_INCLUDE_DIR ${inc})

add_library(nw_bullet INTERFACE)
target_include_directories(nw_bullet SYSTEM INTERFACE ${inc})
target_link_libraries(nw_bullet INTERFACE ${lib}/libBulletDynamics.a
  ${lib}/libBulletCollision.a ${lib}/libLinearMath.a)
add_library(nw_recast INTERFACE)

# C++ exceptions are used (the JSON reader's errors, the scheduler's guards); SQLite and the
# store run on the page's one thread.
add_compile_options(-fexceptions)
# EM_ASM's JavaScript names its arguments $0, $1 and may take none: pedantic C++ objects
# (after the warning flags, which would turn it back on).
target_compile_options(nw_warnings INTERFACE -Wno-dollar-in-identifier-extension
  -Wno-gnu-zero-variadic-macro-arguments)
add_link_options(-fexceptions)

# The C++20 <coroutine> the browser's libc++ lacks (cmake/web/include).
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web/include)
