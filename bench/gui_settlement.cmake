target_include_directories(bench_${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests/mock")
target_link_libraries(bench_${name} PRIVATE parcelo_settlement_windows parcelo_servicedb parcelo_engine parcelo_order
                                            PostgreSQL::PostgreSQL Qt6::Widgets)
