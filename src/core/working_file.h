#pragma once
// The working file of the running program: the connection and transaction
// that screens opened without a file of their own work on. The data module
// names them while it exists; a program without one (the standalone tools)
// never does, and a screen asking for them there is a programming error.

namespace db {
class Connection;
class Transaction;
}  // namespace db

struct WorkingFile {
  db::Connection* connection = nullptr;
  db::Transaction* transaction = nullptr;
};

void setWorkingFile(const WorkingFile& file);
// Throws std::logic_error when no working file is named.
WorkingFile workingFile();
