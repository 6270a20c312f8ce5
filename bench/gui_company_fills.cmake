target_link_libraries(bench_${name} PRIVATE parcelo_company_windows parcelo_servicedb Qt6::Widgets)
