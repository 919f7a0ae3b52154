# The program entry: the command-line splitter and argument table, and WinMain
# itself run through the host main with a program main that checks what it
# is handed.
corvex_test(test_entry ${CMAKE_CURRENT_LIST_DIR}/entry/EntryWordsTest.cpp)

add_executable(test_entry_program ${CMAKE_CURRENT_LIST_DIR}/entry/EntryProgram.cpp)
corvex_strict(test_entry_program)
# The host main (corvex_entry) calls WinMain (corvex), so it comes first.
target_link_libraries(test_entry_program PRIVATE corvex_entry corvex)
add_test(NAME entry_winmain
  COMMAND test_entry_program alpha "two  words" "tab\tinside" " lead" "\"quoted")
set_tests_properties(entry_winmain PROPERTIES ENVIRONMENT "CORVEX_DISPLAY=headless")
