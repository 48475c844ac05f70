# Tests of the framework's text, number, code-page, line-reader and file utilities.
set(LHX_FRAMEWORK_UTILITY_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/code_pages_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_utils_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/line_reader_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/number_text_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_utils_test.cpp
)
