#pragma once
// Turns a layout and its data into the page model.

#include <stdexcept>

#include "platform/report/data.h"
#include "platform/report/definition.h"
#include "platform/report/page.h"

namespace report {

// A report that cannot be rendered or written; what() is the message a
// screen shows.
class ReportError : public std::runtime_error {
 public:
  explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// Throws ReportError when a section's row set is not bound.
Document render(const ReportDefinition& definition, const ReportData& data);

}  // namespace report
