# The edit buffer, the regex pattern and the buffer's pattern searches.
corvex_test(test_buffer
  ${CMAKE_CURRENT_LIST_DIR}/buffer/EditBufferTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/buffer/EditBufferGrowingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/buffer/RegexPatternTest.cpp)
