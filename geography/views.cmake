# The map views: reading "mapdataa", the 22 view recipes, fill_country and
# its seed table (map_seeds.cpp is written by tools/map/build.js).
add_library(tellora_geography_views STATIC
  ${CMAKE_CURRENT_LIST_DIR}/views.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_seeds.cpp
)
target_include_directories(tellora_geography_views PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tellora_geography_views PUBLIC tellora_toolkit)
