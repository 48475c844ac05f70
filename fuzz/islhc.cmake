# The DTD line reader of the exchange-file writer.
lhx_fuzz_target(fuzz_dtd_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/dtd_reader.cpp LIBS lhx_islhc)
# The streaming reader of exchange files.
lhx_fuzz_target(fuzz_xml_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/xml_reader.cpp LIBS lhx_islhc)
# The import of exchange files into a scratch plan database.
lhx_fuzz_target(fuzz_plan_import SOURCES ${CMAKE_CURRENT_LIST_DIR}/plan_import.cpp
                LIBS lhx_islhc lhx_shell lhx_plan_sources)
target_compile_definitions(fuzz_plan_import PRIVATE LHX_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
