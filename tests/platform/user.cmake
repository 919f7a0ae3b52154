# USER and the headless display: in-process tests of windows, queues, input
# and painting, and a probe program driven by scripts.
add_executable(user_probe user/Probe.cpp)
corvex_strict(user_probe)
target_link_libraries(user_probe PRIVATE corvex_entry corvex_platform)

corvex_test(test_user user/UserTest.cpp user/ScriptTest.cpp user/ObjectTableTest.cpp
  user/ClipboardTest.cpp
  LIBS corvex_platform)
target_include_directories(test_user PRIVATE ${PROJECT_SOURCE_DIR}/platform)
target_compile_definitions(test_user PRIVATE USER_PROBE="$<TARGET_FILE:user_probe>")
add_dependencies(test_user user_probe)
