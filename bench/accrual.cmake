# The accrual engine's figures: the all-flats run against plain inserts of the
# same ledger lines, and RecalcFlatAccruals on one flat, on the generated site.
add_executable(bench_accrual ${CMAKE_CURRENT_LIST_DIR}/bench_accrual.cpp)
target_link_libraries(bench_accrual PRIVATE bench_generator)
