target_link_libraries(bench_ui_grid PRIVATE parcelo_ui Qt6::Widgets)
set_target_properties(bench_ui_grid PROPERTIES AUTOMOC ON)
