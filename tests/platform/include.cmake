# The headers of platform/include that hold code of their own: the UTF-8
# character rules (utf8.h) the platform and the toolkit share.
corvex_test(test_platform_include ${CMAKE_CURRENT_LIST_DIR}/include/Utf8Test.cpp LIBS corvex_platform)
