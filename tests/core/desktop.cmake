# The Desktop's command line: option parsing in every style, the fatal
# messages, the resource name and defaults file rules, and a whole Desktop
# built from a command line, a defaults file and program defaults.
corvex_test(test_desktop_options
  ${CMAKE_CURRENT_LIST_DIR}/desktop/OptionParsingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/ResourceNameTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/DesktopTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/TranslateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/TopLevelTest.cpp)
