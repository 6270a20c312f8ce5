target_link_libraries(bench_${name} PRIVATE parcelo_order_windows parcelo_servicedb Qt6::Widgets)
