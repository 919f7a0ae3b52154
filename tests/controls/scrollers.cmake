# Scrollers and adjusters: a program with a scrolled sheet, both scrollers
# and every adjuster, driven by headless scripts.
add_executable(scrollers_program ${CMAKE_CURRENT_LIST_DIR}/scrollers/ScrollersProgram.cpp)
corvex_strict(scrollers_program)
# The host main (corvex_entry) calls WinMain (corvex), so it comes first.
target_link_libraries(scrollers_program PRIVATE corvex_entry corvex)

corvex_test(test_scrollers ${CMAKE_CURRENT_LIST_DIR}/scrollers/ScrollersTest.cpp)
if(TARGET test_scrollers)
  target_compile_definitions(test_scrollers PRIVATE
    SCROLLERS_PROGRAM="$<TARGET_FILE:scrollers_program>")
  add_dependencies(test_scrollers scrollers_program)
endif()
