# bench_export_writer: writes a DTD-driven exchange file of many elements and compares it,
# in the same run, with writing the same bytes in one buffered pass, and the DTD look-up
# held in memory with re-reading the DTD file for every element.
add_executable(bench_export_writer ${CMAKE_CURRENT_LIST_DIR}/export_writer.cpp)
target_link_libraries(bench_export_writer PRIVATE lhx_islhc fmt::fmt)
# bench_xml_reader: reads a generated exchange file with the streaming reader and, in the same
# run, with libxml2's SAX parser; reports the ratio of the two times.
pkg_check_modules(LIBXML2_BENCH REQUIRED IMPORTED_TARGET libxml-2.0)
add_executable(bench_xml_reader ${CMAKE_CURRENT_LIST_DIR}/xml_reader.cpp)
target_link_libraries(bench_xml_reader PRIVATE lhx_islhc PkgConfig::LIBXML2_BENCH fmt::fmt)
