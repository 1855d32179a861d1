# The trial balance's figure: "Mizan Cetveli Rapor" (its query and the page
# model) over the generated site's ledger, against one bare grouped SUM of
# the same lines.
add_executable(bench_trial_balance ${CMAKE_CURRENT_LIST_DIR}/bench_trial_balance.cpp)
target_link_libraries(bench_trial_balance PRIVATE bench_generator)
