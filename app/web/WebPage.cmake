# The browser build's page: nitroway.html (the shell below), nitroway.js, nitroway.wasm and
# nitroway.data, the content folder packed at /content with the interface font (NW_WEB_FONT,
# found by scripts/web.sh) and its licence (NW_WEB_FONT_LICENSE, its Debian package's
# copyright file) at /content/fonts. The data folder is /data, kept in IndexedDB.
if(NOT NW_WEB_FONT OR NOT EXISTS ${NW_WEB_FONT})
  message(FATAL_ERROR "NW_WEB_FONT names no font file: scripts/web.sh finds DejaVu Sans")
endif()
if(NOT NW_WEB_FONT_LICENSE OR NOT EXISTS ${NW_WEB_FONT_LICENSE})
  message(FATAL_ERROR "NW_WEB_FONT_LICENSE names no licence for the font: scripts/web.sh finds it")
endif()
target_sources(nitroway PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/web/WebHooks.cpp)
set_target_properties(nitroway PROPERTIES SUFFIX ".html")
set_property(TARGET nitroway APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html)
target_link_options(nitroway PRIVATE
  "SHELL:--shell-file ${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html"
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
  -sENVIRONMENT=web -sMINIFY_HTML=0
  # What SDL's web audio calls: its device resumes on the first key, click or touch.
  # (named in a file: a $ on the command line is the shell's)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/web/sdl-js-functions.json
  "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','ccall','addRunDependency','removeRunDependency']"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/content"
  "SHELL:--preload-file ${NW_WEB_FONT}@/content/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${NW_WEB_FONT_LICENSE}@/content/fonts/DejaVuSans.copyright")
