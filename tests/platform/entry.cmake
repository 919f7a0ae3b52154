# The host entry, seen from outside: a probe program with its own WinMain,
# started with chosen words by the test.
add_executable(entry_probe ${CMAKE_CURRENT_LIST_DIR}/entry/EntryProbe.cpp)
corvex_strict(entry_probe)
target_link_libraries(entry_probe PRIVATE corvex_entry)
corvex_test(test_entry ${CMAKE_CURRENT_LIST_DIR}/entry/EntryTest.cpp LIBS corvex_platform)
target_compile_definitions(test_entry PRIVATE ENTRY_PROBE="$<TARGET_FILE:entry_probe>")
add_dependencies(test_entry entry_probe)
