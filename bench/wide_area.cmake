target_link_libraries(bench_${name} PRIVATE parcelo_order parcelo_engine parcelo_tracking parcelo_servicedb parcelo_testsupport)
# The real parcelo-cli quote, run as a process through the proxy.
if(TARGET parcelo-cli)
    add_dependencies(bench_${name} parcelo-cli)
    target_compile_definitions(bench_${name} PRIVATE PARCELO_CLI="$<TARGET_FILE:parcelo-cli>")
endif()
