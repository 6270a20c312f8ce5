target_sources(bench_${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests/updater/FtpTestServer.cpp")
target_include_directories(bench_${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests/updater")
target_compile_definitions(bench_${name} PRIVATE
    PARCELO_FTP_TEST_SERVER="${CMAKE_SOURCE_DIR}/tests/updater/ftp_test_server.py")
target_link_libraries(bench_${name} PRIVATE parcelo_updater)
