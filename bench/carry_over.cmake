# The period-end carry-over's figure on the generated 2,000-flat, five-year
# site: the whole carry-over (copy, rebuild, deletes, opening rows, the file
# put in place and its site row) against one bare engine copy of the file.
add_executable(bench_carry_over ${CMAKE_CURRENT_LIST_DIR}/bench_carry_over.cpp)
target_link_libraries(bench_carry_over PRIVATE bench_generator)
