target_link_libraries(bench_${name} PRIVATE parcelo_settlement parcelo_settlement_world PkgConfig::XLSXWRITER)
