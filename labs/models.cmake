# The lab models: plain C++ (Qt Core at most). Nothing here may reach for a
# widget, and the link line makes sure of it.
add_library(labworks_models STATIC
    labs/sets_model.cpp
    labs/number_scan.cpp
    labs/route_search.cpp
    labs/quiz_rounds.cpp
    labs/combinations.cpp
    labs/circuit_example.cpp)
target_include_directories(labworks_models PUBLIC ${CMAKE_SOURCE_DIR}/labs)
target_link_libraries(labworks_models PUBLIC labworks_flags Qt6::Core)
