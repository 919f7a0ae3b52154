# Buttons, messages and dialogs on the headless display, driven by scripts
# that name widgets instead of screen points.
corvex_test(test_buttons
  ${CMAKE_CURRENT_LIST_DIR}/buttons/ScriptFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/buttons/ButtonsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/buttons/DialogTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/buttons/MessageTest.cpp)
if(TARGET test_buttons)
  # The script runner uses the headless display's parser and input.
  target_include_directories(test_buttons PRIVATE ${PROJECT_SOURCE_DIR}/platform
    ${CMAKE_CURRENT_LIST_DIR}/buttons)
endif()
