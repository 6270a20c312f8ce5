target_link_libraries(bench_${name} PRIVATE parcelo_order parcelo_servicedb parcelo_testsupport)
