# The text on the screen through blits and partial painting: runs moved with
# their pixels within a store and through memory bitmaps, in windows cut by
# children; carets, fills and redraws over some of a run's characters.
corvex_test(test_screentext screentext/BlitTextTest.cpp screentext/CaretTextTest.cpp
  LIBS corvex_platform)
if(TARGET test_screentext)
  target_include_directories(test_screentext PRIVATE ${PROJECT_SOURCE_DIR}/platform)
endif()
# edlite itself, its caret moved through lines and its prompt, read back
# through the text dump.
if(TARGET edlite)
  corvex_test(test_screentext_edlite screentext/EdliteCaretTest.cpp LIBS corvex_platform)
  target_compile_definitions(test_screentext_edlite PRIVATE EDLITE_PROGRAM="$<TARGET_FILE:edlite>")
  add_dependencies(test_screentext_edlite edlite)
endif()
