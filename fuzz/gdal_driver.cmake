# The GDAL driver LHX over damaged exchange files and a damaged copy of the sample plan; the
# driver's code is built into the target, which registers it itself.
find_package(GDAL REQUIRED)
lhx_fuzz_target(fuzz_gdal_driver
                SOURCES ${CMAKE_CURRENT_LIST_DIR}/gdal_driver.cpp
                        ${PROJECT_SOURCE_DIR}/src/gdal_driver/lhx_driver.cpp
                        ${PROJECT_SOURCE_DIR}/src/gdal_driver/exchange_file_header.cpp
                        ${PROJECT_SOURCE_DIR}/src/gdal_driver/plugin_start.cpp
                LIBS lhx_gis lhx_shell lhx_plan_sources lhx_vector_import lhx_plan_model
                     lhx_scripts lhx_persistence lhx_geometry lhx_islhc lhx_tables
                     lhx_framework lhx_platform GDAL::GDAL fmt::fmt ${CMAKE_DL_LIBS})
# The driver finds its data (start scripts, DTDs, code lists) beside the program.
target_compile_definitions(fuzz_gdal_driver PRIVATE LHX_DATA_FROM_PLUGIN="."
                                                    LHX_SAMPLES_DIR="${PROJECT_SOURCE_DIR}/samples")
target_include_directories(fuzz_gdal_driver PRIVATE ${PROJECT_SOURCE_DIR}/src)
lhx_ship_data(fuzz_gdal_driver)
