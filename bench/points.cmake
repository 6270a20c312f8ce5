target_link_libraries(bench_${name} PRIVATE parcelo_points parcelo_servicedb parcelo_testsupport)
