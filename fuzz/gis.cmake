# The exchange file read for GIS output, and the rules of lhx-cli validate.
lhx_fuzz_target(fuzz_exchange_content SOURCES ${CMAKE_CURRENT_LIST_DIR}/exchange_content.cpp
                LIBS lhx_gis lhx_islhc)
