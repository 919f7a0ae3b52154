# The headless display's script reader and key names, and the choice of
# backend, without a program.
corvex_test(test_headless_display display/ScriptReaderTest.cpp display/BackendChoiceTest.cpp
  LIBS corvex_platform)
target_include_directories(test_headless_display PRIVATE ${PROJECT_SOURCE_DIR}/platform)
