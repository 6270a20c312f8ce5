target_link_libraries(bench_gui_lookups
    PRIVATE parcelo_order_windows parcelo_engine_windows parcelo_servicedb PostgreSQL::PostgreSQL Qt6::Widgets)
