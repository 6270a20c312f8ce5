target_link_libraries(bench_${name} PRIVATE parcelo_quickd_core parcelo_quickproto)
target_include_directories(bench_${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests/quick")
