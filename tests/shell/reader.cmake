# The event reader on the headless display: a frame that takes keys, holding
# a string browser and a plain child, driven by scripts (drags that end
# outside, clicks on the bare desktop, keys typed away from the window, and
# the screen text of a scrolled list).
add_executable(reader_program ${CMAKE_CURRENT_LIST_DIR}/reader/ReaderProgram.cpp)
corvex_strict(reader_program)
# The host main (corvex_entry) calls WinMain (corvex), so it comes first.
target_link_libraries(reader_program PRIVATE corvex_entry corvex)
target_include_directories(reader_program PRIVATE ${PROJECT_SOURCE_DIR}/tests)

corvex_test(test_reader ${CMAKE_CURRENT_LIST_DIR}/reader/ReaderScriptTest.cpp)
if(TARGET test_reader)
  target_compile_definitions(test_reader PRIVATE READER_PROGRAM="$<TARGET_FILE:reader_program>")
  add_dependencies(test_reader reader_program)
endif()
