target_link_libraries(bench_${name} PRIVATE parcelo_tracking_windows parcelo_servicedb Qt6::Test PostgreSQL::PostgreSQL)
