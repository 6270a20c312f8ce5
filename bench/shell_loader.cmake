target_link_libraries(bench_${name} PRIVATE parcelo_shell parcelo_engine parcelo_servicedb parcelo_testsupport)
target_include_directories(bench_${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests/mock")
