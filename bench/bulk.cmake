# The bulk runs' figures on the generated 2,000-flat site: bulk charging of
# 12 staged rows in equal and in land-share mode (24,000 debts each) and a
# bulk receivable of 12 staged rows with a bank (24,000 payments and
# movements), each against plain inserts of the same rows.
add_executable(bench_bulk ${CMAKE_CURRENT_LIST_DIR}/bench_bulk.cpp)
target_link_libraries(bench_bulk PRIVATE bench_generator)
