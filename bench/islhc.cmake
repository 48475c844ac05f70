# bench_export_writer: writes a DTD-driven exchange file of many elements and compares it,
# in the same run, with writing the same bytes in one buffered pass, and the DTD look-up
# held in memory with re-reading the DTD file for every element.
add_executable(bench_export_writer ${CMAKE_CURRENT_LIST_DIR}/export_writer.cpp)
target_link_libraries(bench_export_writer PRIVATE lhx_islhc fmt::fmt)
