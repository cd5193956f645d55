# The map views: every recipe drawn on the platform, the outline file and
# the seeds regenerated from their sources, and review pictures of all views.
add_executable(views_tests
  ${CMAKE_CURRENT_LIST_DIR}/views_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/views_data_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/views_banner_test.cpp
)
target_link_libraries(views_tests PRIVATE tellora_geography_views tellora_harness GTest::gtest_main)
target_compile_definitions(views_tests PRIVATE
  TELLORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  BANNER_TOOL="$<TARGET_FILE:banner-tool>"
  VIEWS_REVIEW_DIR="${CMAKE_CURRENT_BINARY_DIR}/views_review")
add_dependencies(views_tests banner-tool)
gtest_discover_tests(views_tests DISCOVERY_TIMEOUT 60)
