# edlite end to end: the program driven by headless scripts, read back
# through the screen text, the window dumps and screenshots.
if(TARGET edlite)
  corvex_test(test_e2e_edlite
    ${CMAKE_CURRENT_LIST_DIR}/edlite/EdliteRun.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edlite/EdliteTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edlite/EdliteBadInputTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edlite/EdliteRandomTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edlite/EdliteSaveTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edlite/EdliteKeysTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edlite/EdliteFramesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edlite/EdliteUtf8Test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edlite/EdliteClipboardTest.cpp)
  target_include_directories(test_e2e_edlite PRIVATE ${CMAKE_CURRENT_LIST_DIR}/edlite)
  target_compile_definitions(test_e2e_edlite PRIVATE EDLITE_PROGRAM="$<TARGET_FILE:edlite>")
  add_dependencies(test_e2e_edlite edlite)
  # The file loading on its own, without a display.
  corvex_test(test_edlite_files
    ${CMAKE_CURRENT_LIST_DIR}/edlite/EdliteRun.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edlite/LoadedFileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edlite/LineEndsTest.cpp
    LIBS edlite_widgets)
  target_include_directories(test_edlite_files PRIVATE ${CMAKE_CURRENT_LIST_DIR}/edlite)
  target_compile_definitions(test_edlite_files PRIVATE EDLITE_PROGRAM="$<TARGET_FILE:edlite>")
endif()
