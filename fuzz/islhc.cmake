# The DTD line reader of the exchange-file writer.
lhx_fuzz_target(fuzz_dtd_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/dtd_reader.cpp LIBS lhx_islhc)
# The streaming reader of exchange files.
lhx_fuzz_target(fuzz_xml_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/xml_reader.cpp LIBS lhx_islhc)
