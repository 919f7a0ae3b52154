# The draw context, its device layer, the dashed-outline rasterizers and the
# drag outlines, drawn on windows of the headless display and read back.
corvex_test(test_draw
  ${CMAKE_CURRENT_SOURCE_DIR}/draw/DrawFixture.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/draw/ShapeTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/draw/DashTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/draw/CurveTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/draw/TextTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/draw/ImageTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/draw/DragTest.cpp)
target_include_directories(test_draw PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/draw)
