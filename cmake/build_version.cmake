# Writes OUTPUT, the source of buildVersion(): the project's VERSION and, in a git checkout of
# SOURCE_DIR, its description ("quelm 0.1 (git 3c68195-dirty)"). Run at every build; the file
# is rewritten only when the text changed, so nothing is compiled again for nothing.
set(text "${VERSION}")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} describe --always --dirty --tags
    OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND described)
    set(text "${VERSION} (git ${described})")
  endif()
endif()
set(source "// Written by cmake/build_version.cmake at build time.\n#include \"app/build_version.h\"\n\nconst char* quelm::buildVersion() { return \"${text}\"; }\n")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT "${old}" STREQUAL "${source}")
  file(WRITE ${OUTPUT} "${source}")
endif()
