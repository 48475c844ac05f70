# bench_validate: exports the large generated plan with its map (lhx-planbuilder --large, then
# lhx-cli export --map; about 320 MB) and times `lhx-cli validate` of the file against
# `xmllint --valid --noout --stream` of the same file, in turns in the same run; reports the
# processor times, their ratio and the peak memory of each. `--compartments N` for a smaller
# plan of the same density, `--file FILE.xml` for a file at hand.
find_program(XMLLINT_BENCH xmllint REQUIRED)
add_executable(bench_validate ${CMAKE_CURRENT_LIST_DIR}/validate.cpp)
target_link_libraries(bench_validate PRIVATE fmt::fmt)
add_dependencies(bench_validate lhx-cli lhx-planbuilder)
target_compile_definitions(bench_validate PRIVATE LHX_CLI="$<TARGET_FILE:lhx-cli>"
                           LHX_PLANBUILDER="$<TARGET_FILE:lhx-planbuilder>"
                           XMLLINT="${XMLLINT_BENCH}")
