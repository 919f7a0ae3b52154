# Transform arithmetic and the Round rule it shares with the draw context.
corvex_test(test_transform
  ${CMAKE_CURRENT_SOURCE_DIR}/transform/RoundTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/transform/TransformTest.cpp)
