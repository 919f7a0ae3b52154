# Fails when a C++ file of the project differs from what clang-format makes of it.
file(GLOB_RECURSE files
  ${ROOT}/src/*.cpp ${ROOT}/src/*.h ${ROOT}/examples/*.cpp ${ROOT}/examples/*.h
  ${ROOT}/platform/*.cpp ${ROOT}/platform/*.h ${ROOT}/tests/*.cpp ${ROOT}/tests/*.h
  ${ROOT}/bench/*.cpp ${ROOT}/fuzz/*.cpp)
if(NOT files)
  return()
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror --style=file ${files}
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "files need clang-format:\n${err}")
endif()
