# The widget base: filters and their masks, events, size specs, the event
# queue and timer, configuration from the property store, containers.
corvex_test(test_widgets
  ${CMAKE_CURRENT_LIST_DIR}/widgets/FilterTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgets/EventTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgets/EventLoopTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgets/ConfigureTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgets/ContainerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgets/WindowClassRecordTest.cpp)
if(TARGET test_widgets)
  # The virtual clock of the platform, to run the filter timer.
  target_include_directories(test_widgets PRIVATE ${PROJECT_SOURCE_DIR}/platform)
endif()
