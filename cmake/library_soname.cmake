# library_soname(PREFIX NAME): for the library libNAME.so, PREFIX_SONAME, the name the station
# loads it by (the soname of the library the headers belong to), and PREFIX_PACKAGE, the Debian
# package that holds it.
function(library_soname prefix name)
  find_library(${prefix}_LIBRARY NAMES ${name} HINTS ${${prefix}_LIBRARY_DIRS} REQUIRED)
  execute_process(COMMAND objdump -p ${${prefix}_LIBRARY} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
  if(NOT headers MATCHES "SONAME +([^\n]+)")
    message(FATAL_ERROR "no soname in ${${prefix}_LIBRARY}")
  endif()
  set(${prefix}_SONAME ${CMAKE_MATCH_1} PARENT_SCOPE)
  file(REAL_PATH ${${prefix}_LIBRARY} file)
  execute_process(COMMAND dpkg-query -S ${file} OUTPUT_VARIABLE owner ERROR_QUIET)
  string(REGEX MATCH "^[^:]+" package "${owner}")
  set(${prefix}_PACKAGE ${package} PARENT_SCOPE)
endfunction()
