# Cursors: the planes handed to the platform, hot spots, and the lifetime of
# platform cursors.
corvex_test(test_cursor ${CMAKE_CURRENT_SOURCE_DIR}/cursor/CursorTest.cpp)
target_include_directories(test_cursor PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/bitmap)
