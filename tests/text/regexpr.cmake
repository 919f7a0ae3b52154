# The regular-expression engine: compiler layout and errors, matcher and search, the
# differential test against glibc's GNU regex (in libc itself, so nothing more to link) and
# the one against a plain interpreter of the same programs.
corvex_test(test_regexpr
  ${CMAKE_CURRENT_LIST_DIR}/regexpr/CompileTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/regexpr/MatchTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/regexpr/SearchTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/regexpr/DifferentialTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/regexpr/ReferenceTest.cpp)
