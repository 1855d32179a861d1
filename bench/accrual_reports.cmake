# The accrual reports' figures: "Dairelere Göre Toplu Cari Ekstresi" (kind 1)
# and "Aylık Borç Ödenen Listesi" (kind 22) on the generated site, each
# against the bare reads (and writes) of the same rows.
add_executable(bench_accrual_reports ${CMAKE_CURRENT_LIST_DIR}/bench_accrual_reports.cpp)
target_link_libraries(bench_accrual_reports PRIVATE bench_generator)
