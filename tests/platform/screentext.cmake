# The text on the screen through blits and partial painting: runs moved with
# their pixels within a store and through memory bitmaps, in windows cut by
# children; carets, fills and redraws over some of a run's characters.
corvex_test(test_screentext screentext/BlitTextTest.cpp screentext/CaretTextTest.cpp
  LIBS corvex_platform)
if(TARGET test_screentext)
  target_include_directories(test_screentext PRIVATE ${PROJECT_SOURCE_DIR}/platform)
endif()
