/*
 * Holds one process-wide pair of borrowed pointers; reading it throws until both have been set.
 */
#include "core/working_file.h"

#include <stdexcept>

namespace {
WorkingFile current;
}

void setWorkingFile(const WorkingFile& file) { current = file; }

WorkingFile workingFile() {
  if (!current.connection || !current.transaction)
    throw std::logic_error("no working file: this program has no data module");
  return current;
}
