# The operating book's figure: a year's "İşletme Defteri Yazdır" (its
# queries, totals and the page model) on the generated 2,000-flat site,
# against the same rows read with bare prepared queries and rendered as a
# one-section list.
add_executable(bench_books ${CMAKE_CURRENT_LIST_DIR}/bench_books.cpp)
target_link_libraries(bench_books PRIVATE bench_generator)
