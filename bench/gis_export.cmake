# bench_gis_export: lhx-cli gis and ogr2ogr through the LHX driver on a plan directory with its
# map (the builder's large plan by default), each against ogr2ogr copying lhx-cli's GeoPackage
# in the same run: times, peak memory and their ratios.
add_executable(bench_gis_export ${CMAKE_CURRENT_LIST_DIR}/gis_export.cpp)
target_link_libraries(bench_gis_export PRIVATE lhx_planbuilder fmt::fmt)
target_compile_definitions(bench_gis_export PRIVATE LHX_CLI="$<TARGET_FILE:lhx-cli>"
                                                    LHX_GDAL_PLUGIN_DIR="$<TARGET_FILE_DIR:ogr_LHX>")
add_dependencies(bench_gis_export lhx-cli ogr_LHX)
