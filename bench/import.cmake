# The payment import's figure: 5,000 pasted lines by door number and block
# turned into payments by the import (reading, checking, writing,
# committing), against plain inserts of the same rows, on the generated
# 2,000-flat site.
add_executable(bench_import ${CMAKE_CURRENT_LIST_DIR}/bench_import.cpp)
target_link_libraries(bench_import PRIVATE bench_generator)
