# Install step: the installed game loses its debug information to a file of its own,
# <bindir>/.debug/<name>.debug, which debuggers find through the debug link left in the
# binary. Expects NW_INSTALLED_BINARY (relative to the prefix, or absolute) and NW_OBJCOPY.
if(IS_ABSOLUTE "${NW_INSTALLED_BINARY}")
  set(bin "$ENV{DESTDIR}${NW_INSTALLED_BINARY}")
else()
  set(bin "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${NW_INSTALLED_BINARY}")
endif()
get_filename_component(dir "${bin}" DIRECTORY)
get_filename_component(name "${bin}" NAME)
set(debug "${dir}/.debug/${name}.debug")
file(MAKE_DIRECTORY "${dir}/.debug")
message(STATUS "Splitting debug information: ${debug}")
execute_process(COMMAND "${NW_OBJCOPY}" --only-keep-debug "${bin}" "${debug}"
                RESULT_VARIABLE kept)
if(NOT kept EQUAL 0)
  message(FATAL_ERROR "objcopy could not copy the debug information of ${bin}")
endif()
# The link names the file by its base name; debuggers look for it in .debug/ beside the binary.
execute_process(COMMAND "${NW_OBJCOPY}" --strip-all "--add-gnu-debuglink=${debug}" "${bin}"
                RESULT_VARIABLE stripped)
if(NOT stripped EQUAL 0)
  message(FATAL_ERROR "objcopy could not strip ${bin}")
endif()
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${debug}")
