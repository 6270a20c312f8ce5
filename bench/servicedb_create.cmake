target_link_libraries(bench_${name} PRIVATE parcelo_servicedb parcelo_data)
