# bench_plan_import: imports the exchange file of a generated plan (20 compartments of 50
# stand groups by default, --large for the large plan) into its plan database and, in the
# same run, times libxml2 parsing the file and the table engine appending as many records in
# a bare loop; reports the ratio of the import to the two together.
pkg_check_modules(LIBXML2_IMPORT_BENCH REQUIRED IMPORTED_TARGET libxml-2.0)
add_executable(bench_plan_import ${CMAKE_CURRENT_LIST_DIR}/plan_import.cpp)
target_link_libraries(bench_plan_import PRIVATE lhx_shell lhx_islhc lhx_plan_sources lhx_tables
                      lhx_planbuilder PkgConfig::LIBXML2_IMPORT_BENCH fmt::fmt)
# The export that makes the file reads its DTD beside the program.
lhx_ship_data(bench_plan_import)
