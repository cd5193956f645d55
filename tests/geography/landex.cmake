# End-to-end tests of the program landex and of its screens.
if(TARGET landex)
  add_executable(landex-probe ${CMAKE_CURRENT_LIST_DIR}/landex_probe.cpp)
  target_link_libraries(landex-probe PRIVATE tellora_geography)

  add_executable(landex_tests
    ${CMAKE_CURRENT_LIST_DIR}/menu_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/select_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/browser_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sheets_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/flag_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/compare_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pictures_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/anthem_sources_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/landex_screens.cpp
  )
  target_link_libraries(landex_tests PRIVATE tellora_geography tellora_harness GTest::gtest_main)
  add_dependencies(landex_tests landex landex-probe)
  target_compile_definitions(landex_tests PRIVATE TUNE_SOURCES="${CMAKE_SOURCE_DIR}/tools/music/tunes")
  if(TARGET picture-tool)
    add_dependencies(landex_tests picture-tool)
    target_compile_definitions(landex_tests PRIVATE PICTURE_TOOL="$<TARGET_FILE:picture-tool>")
  endif()
  gtest_discover_tests(landex_tests DISCOVERY_TIMEOUT 60)
endif()
