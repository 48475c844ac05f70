# Fuzz targets of the table engine: the .DB reader (with its .MB file) and the .PX reader.
lhx_fuzz_target(fuzz_paradox_db SOURCES ${CMAKE_CURRENT_LIST_DIR}/paradox_db.cpp LIBS lhx_tables)
lhx_fuzz_target(fuzz_paradox_px SOURCES ${CMAKE_CURRENT_LIST_DIR}/paradox_px.cpp LIBS lhx_tables)
