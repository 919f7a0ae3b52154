# fpick: the path helpers, the directory listing and the directory list on
# a real temporary tree in-process, and the program itself driven by headless
# scripts.
corvex_test(test_fpick_paths
  ${CMAKE_CURRENT_LIST_DIR}/fpick/PathsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fpick/DirectoryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fpick/ChooserTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fpick/FixtureTree.cpp
  LIBS fpick_widgets corvex)

corvex_test(test_fpick
  ${CMAKE_CURRENT_LIST_DIR}/fpick/FpickTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fpick/FpickBadInputTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fpick/FixtureTree.cpp)
if(TARGET test_fpick)
  target_compile_definitions(test_fpick PRIVATE FPICK_PROGRAM="$<TARGET_FILE:fpick>")
  add_dependencies(test_fpick fpick)
endif()
