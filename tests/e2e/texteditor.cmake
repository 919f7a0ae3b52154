# The text editor widget: in-process tests against a plain model of the
# buffer on a Desktop, and a small program holding one editor driven by
# headless scripts (keys call the widget's operations, the mouse buttons its
# pointer helpers).
set(texteditor_dir ${PROJECT_SOURCE_DIR}/examples/edlite)
if(TARGET edlite_widgets)
  set(texteditor_widget edlite_widgets)
else()
  # Until the program's folder builds the widget, it is compiled here.
  file(GLOB texteditor_sources CONFIGURE_DEPENDS ${texteditor_dir}/TextEditor*.cpp)
  add_library(texteditor_widget STATIC ${texteditor_sources})
  corvex_strict(texteditor_widget)
  target_include_directories(texteditor_widget PUBLIC ${texteditor_dir})
  target_link_libraries(texteditor_widget PUBLIC corvex)
  set(texteditor_widget texteditor_widget)
endif()

add_executable(texteditor_program ${CMAKE_CURRENT_LIST_DIR}/texteditor/TextEditorProgram.cpp)
corvex_strict(texteditor_program)
target_include_directories(texteditor_program PRIVATE ${texteditor_dir})
# The host main (corvex_entry) calls WinMain (corvex), so it comes first.
target_link_libraries(texteditor_program PRIVATE corvex_entry ${texteditor_widget} corvex)

corvex_test(test_texteditor
  ${CMAKE_CURRENT_LIST_DIR}/texteditor/TextEditorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/texteditor/ScriptTest.cpp
  LIBS ${texteditor_widget} corvex)
if(TARGET test_texteditor)
  target_include_directories(test_texteditor PRIVATE ${texteditor_dir})
  target_compile_definitions(test_texteditor PRIVATE
    TEXTEDITOR_PROGRAM="$<TARGET_FILE:texteditor_program>")
  add_dependencies(test_texteditor texteditor_program)
endif()
