target_link_libraries(bench_${name} PRIVATE parcelo_engine parcelo_servicedb parcelo_testsupport)
