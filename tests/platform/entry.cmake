# The host entry, seen from outside: a probe program with its own WinMain,
# started with chosen words by the test. (test_entry is the shell's WinMain.)
add_executable(host_entry_probe ${CMAKE_CURRENT_LIST_DIR}/entry/EntryProbe.cpp)
corvex_strict(host_entry_probe)
target_link_libraries(host_entry_probe PRIVATE corvex_entry)
corvex_test(test_host_entry ${CMAKE_CURRENT_LIST_DIR}/entry/EntryTest.cpp LIBS corvex_platform)
target_compile_definitions(test_host_entry PRIVATE ENTRY_PROBE="$<TARGET_FILE:host_entry_probe>")
add_dependencies(test_host_entry host_entry_probe)
