# The DOS services, run against a temporary directory tree.
corvex_test(test_dos
  ${CMAKE_CURRENT_LIST_DIR}/dos/DosPathTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos/DirectorySearchTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos/DosFileTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos/FileReplaceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos/EnvironmentTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos/TempTree.cpp
  LIBS corvex_platform)
target_include_directories(test_dos PRIVATE ${PROJECT_SOURCE_DIR}/platform)
