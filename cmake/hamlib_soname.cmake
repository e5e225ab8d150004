# HAMLIB_SONAME: the name the station loads libhamlib by (the soname of the library the headers
# belong to), and HAMLIB_PACKAGE: the Debian package that holds it.
find_library(HAMLIB_LIBRARY NAMES hamlib HINTS ${HAMLIB_LIBRARY_DIRS} REQUIRED)
execute_process(COMMAND objdump -p ${HAMLIB_LIBRARY} OUTPUT_VARIABLE HAMLIB_HEADERS COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "SONAME +([^\n]+)" HAMLIB_SONAME_LINE "${HAMLIB_HEADERS}")
if(NOT CMAKE_MATCH_1)
  message(FATAL_ERROR "no soname in ${HAMLIB_LIBRARY}")
endif()
set(HAMLIB_SONAME ${CMAKE_MATCH_1})
file(REAL_PATH ${HAMLIB_LIBRARY} HAMLIB_FILE)
execute_process(COMMAND dpkg-query -S ${HAMLIB_FILE} OUTPUT_VARIABLE HAMLIB_OWNER ERROR_QUIET)
string(REGEX MATCH "^[^:]+" HAMLIB_PACKAGE "${HAMLIB_OWNER}")
