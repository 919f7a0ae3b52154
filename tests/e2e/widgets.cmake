# A small program of widgets that record what reaches them, driven on the
# headless display by scripts: resizes and moves, pointer entry and exit,
# keyboard targets, capture, unwanted input, top-level placement and options.
add_executable(e2e_widgets_program ${CMAKE_CURRENT_LIST_DIR}/widgets/WidgetsProgram.cpp)
corvex_strict(e2e_widgets_program)
# The host main (corvex_entry) calls WinMain (corvex), so it comes first.
target_link_libraries(e2e_widgets_program PRIVATE corvex_entry corvex)
target_include_directories(e2e_widgets_program PRIVATE ${PROJECT_SOURCE_DIR}/tests)

corvex_test(test_e2e_widgets ${CMAKE_CURRENT_LIST_DIR}/widgets/WidgetsTest.cpp)
target_compile_definitions(test_e2e_widgets PRIVATE
  WIDGETS_PROGRAM="$<TARGET_FILE:e2e_widgets_program>")
add_dependencies(test_e2e_widgets e2e_widgets_program)
