# Fuzz targets of the map import: the block files (every record kind) and the attribute
# table with its ".IND" index.
lhx_fuzz_target(fuzz_vorta_block SOURCES ${CMAKE_CURRENT_LIST_DIR}/vorta_block.cpp
                LIBS lhx_vector_import)
lhx_fuzz_target(fuzz_vorta_attribute_table
                SOURCES ${CMAKE_CURRENT_LIST_DIR}/vorta_attribute_table.cpp LIBS lhx_vector_import)
