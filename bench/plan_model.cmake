# bench_storey_properties: builds a plan of the large plan's size compartment by compartment
# (500 compartments of 106 stand groups, one to three storeys of three species each) and reads
# every computed property of every storey by name; prints the time per storey.
add_executable(bench_storey_properties ${CMAKE_CURRENT_LIST_DIR}/storey_properties.cpp)
target_link_libraries(bench_storey_properties PRIVATE lhx_plan_model fmt::fmt)
