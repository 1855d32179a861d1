# The movements window's opening on the generated site (about 120,000
# deposits made by the bank reconciliation) against one bare prepared query
# reading the same rows.
add_executable(bench_bank_movements ${CMAKE_CURRENT_LIST_DIR}/bench_bank_movements.cpp)
target_link_libraries(bench_bank_movements PRIVATE bench_generator)
