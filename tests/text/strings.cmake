# The string editor and the string browser: unit tests in-process, and a
# small program of an editor and a browser on a Desktop driven by headless
# scripts.
add_executable(strings_program ${CMAKE_CURRENT_LIST_DIR}/strings/StringsProgram.cpp)
corvex_strict(strings_program)
# The host main (corvex_entry) calls WinMain (corvex), so it comes first.
target_link_libraries(strings_program PRIVATE corvex_entry corvex)
target_include_directories(strings_program PRIVATE ${PROJECT_SOURCE_DIR}/tests)

corvex_test(test_strings
  ${CMAKE_CURRENT_LIST_DIR}/strings/StringEditorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/strings/StringBrowserTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/strings/ScriptTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/strings/ScreenTest.cpp)
if(TARGET test_strings)
  target_compile_definitions(test_strings PRIVATE
    STRINGS_PROGRAM="$<TARGET_FILE:strings_program>")
  add_dependencies(test_strings strings_program)
endif()
