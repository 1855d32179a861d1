# The payment entry's save: a payment posted with its ledger rebuild and one
# commit, against a bare insert of the same payment with its commit, on the
# generated 2,000-flat site.
add_executable(bench_payment_save ${CMAKE_CURRENT_LIST_DIR}/bench_payment_save.cpp)
target_link_libraries(bench_payment_save PRIVATE bench_generator)
