# The text layout: geometry and hit testing, the line array, drawing in
# styles, and incremental repainting checked pixel by pixel against full
# redraws on windows of the headless display.
corvex_test(test_layout
  ${CMAKE_CURRENT_LIST_DIR}/layout/LayoutFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout/GeometryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout/LinesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout/DrawingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout/RepaintTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout/RandomTest.cpp)
target_include_directories(test_layout PRIVATE ${CMAKE_CURRENT_LIST_DIR}/layout
  ${PROJECT_SOURCE_DIR}/platform)
