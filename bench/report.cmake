# The report layer's figure: a 10,000-row grouped list rendered to the page
# model and to PDF, against a bare QPainter loop over the same strings.
add_executable(bench_report ${CMAKE_CURRENT_LIST_DIR}/bench_report.cpp)
target_link_libraries(bench_report PRIVATE platform_report Qt6::Gui)
