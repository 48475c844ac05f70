# The framework's text, number, code-page, line-reader and file utilities.
set(LHX_FRAMEWORK_UTILITY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/code_pages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_utils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/line_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/number_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_utils.cpp
)
