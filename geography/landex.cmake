# The program landex: the module's menu, the country browser and its
# screens, on top of the map views library.
if(TARGET tellora_geography_views)
  add_library(tellora_geography STATIC
    ${CMAKE_CURRENT_LIST_DIR}/browser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chart.cpp
    ${CMAKE_CURRENT_LIST_DIR}/compare.cpp
    ${CMAKE_CURRENT_LIST_DIR}/countries.cpp
    ${CMAKE_CURRENT_LIST_DIR}/facts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/flag_screen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/select.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sheet_parts.cpp
  )
  target_include_directories(tellora_geography PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(tellora_geography PUBLIC tellora_geography_views tellora_toolkit)

  add_executable(landex ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  target_link_libraries(landex PRIVATE tellora_geography)
endif()
