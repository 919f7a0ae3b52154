# The X11 backend: its keys and pixels in-process, and a small echo program
# driven under Xvfb with xdotool, pictured with xwd; own windows under Xvfb
# with openbox. The live tests skip when Xvfb (or openbox) is not installed.
add_executable(x11_echo x11/EchoProgram.cpp)
corvex_strict(x11_echo)
target_link_libraries(x11_echo PRIVATE corvex_entry corvex_platform)

find_package(PkgConfig REQUIRED)
pkg_check_modules(CORVEX_X11_TEST REQUIRED IMPORTED_TARGET x11 xfixes)
# A toolkit program whose main window posts a dialog, for own windows.
add_executable(x11_dialog x11/DialogProgram.cpp)
corvex_strict(x11_dialog)
target_link_libraries(x11_dialog PRIVATE corvex_entry corvex)

corvex_test(test_x11 x11/X11KeysTest.cpp x11/X11PixelsTest.cpp x11/LiveDisplayTest.cpp
  x11/OwnWindowsTest.cpp x11/UpdateTest.cpp x11/ChildProcess.cpp x11/ClipboardLiveTest.cpp
  x11/LiveTools.cpp
  LIBS corvex_platform PkgConfig::CORVEX_X11_TEST)
target_include_directories(test_x11 PRIVATE ${PROJECT_SOURCE_DIR}/platform)
target_compile_definitions(test_x11 PRIVATE X11_ECHO="$<TARGET_FILE:x11_echo>"
  X11_DIALOG="$<TARGET_FILE:x11_dialog>")
add_dependencies(test_x11 x11_echo x11_dialog)
# edlite itself under Xvfb, against its headless screenshot.
if(TARGET edlite)
  target_compile_definitions(test_x11 PRIVATE EDLITE_PROGRAM="$<TARGET_FILE:edlite>")
  add_dependencies(test_x11 edlite)
endif()
