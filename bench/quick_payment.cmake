# The quick payment's figure: 500 staged rows turned into payments and bank
# movements by the run, against plain inserts of the same rows, on the
# generated 2,000-flat site.
add_executable(bench_quick_payment ${CMAKE_CURRENT_LIST_DIR}/bench_quick_payment.cpp)
target_link_libraries(bench_quick_payment PRIVATE bench_generator)
