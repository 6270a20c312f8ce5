target_link_libraries(bench_${name} PRIVATE parcelo_points_windows Qt6::Widgets)
