target_link_libraries(bench_${name} PRIVATE parcelo_data parcelo_testsupport PkgConfig::SQLITE3 PostgreSQL::PostgreSQL)
