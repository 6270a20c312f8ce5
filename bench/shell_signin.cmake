if(TARGET parcelo_shell_windows)
    target_link_libraries(bench_${name} PRIVATE parcelo_shell_windows parcelo_servicedb parcelo_testsupport)
    target_include_directories(bench_${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests/mock")
else()
    # Without the windows there is no frame to measure.
    set_target_properties(bench_${name} PROPERTIES EXCLUDE_FROM_ALL ON)
endif()
