# Geometry texts and screen units, pure functions of their inputs.
corvex_test(test_geometry
  ${CMAKE_CURRENT_LIST_DIR}/desktop/GeometryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/ScreenUnitsTest.cpp)
