/*
 * Turns scanner results into numeric conditions and conditions into English messages.
 * conditionOfStatus reduces a SANE status to a condition, TwainConditionText looks up the sentence
 * for a condition number, and ETwainError carries a text as an exception. The two lookups keep no
 * state, and a default branch answers any number they do not list.
 */
#include <sane/sane.h>

#include "platform/scan/scanner.h"

namespace scan {

// The base class gets a UTF-8 copy for what(), while text_ is set from the QString itself, so
// reading it needs no conversion back.
ETwainError::ETwainError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}

QString TwainConditionText(int code) {
  switch (code) {
    case 0: return QStringLiteral("Operation worked.");
    case 1: return QStringLiteral("General failure. Unload Source immediately.");
    case 2: return QStringLiteral("Not enough memory to complete operation.");
    case 3: return QStringLiteral("Source Manager unable to find the specified Source.");
    case 4: return QStringLiteral("Source is connected to maximum supported number of applications.");
    case 5:
      return QStringLiteral(
          "Source or Source Manager reported an error to the\ruser and handled the error; no application action "
          "required.");
    case 6:
      return QStringLiteral(
          "Capability not supported by Source or operation (get,\rset) is not supported on capability, or capability "
          "had\rdependencies on other capabilities and cannot be\roperated upon at this time");
    // 7 and 8 have no case of their own, so 7 gives "Unknown Condition 0007".
    case 9: return QStringLiteral("Unrecognized operation triplet.");
    case 10: return QStringLiteral("Data parameter out of supported range.");
    case 11: return QStringLiteral("Illegal operation for current Source Manager\rSource state.");
    case 12: return QStringLiteral("Unknown destination in DSM_Entry.");
    case 13: return QStringLiteral("Capability not supported by Source.");
    case 14: return QStringLiteral("Operation not supported on capability.");
    case 15: return QStringLiteral("Capability has dependencies on other capabilities and \rcannot be operated upon at this time.");
    case 16: return QStringLiteral("File System operation is denied (file is protected).");
    case 17: return QStringLiteral("Operation failed because file already exists.");
    case 18: return QStringLiteral("File not found.");
    case 19: return QStringLiteral("Operation failed because directory is not empty.");
    case 20:
    case 21: return QStringLiteral("Transfer failed because of a feeder error");
    default:
      // The mask keeps the low 16 bits, so a negative code still fits four hex digits: 26 gives
      // "001A", -1 gives "FFFF".
      return QStringLiteral("Unknown Condition %1").arg(QString::number(code & 0xFFFF, 16).toUpper(), 4, QLatin1Char('0'));
  }
}

int conditionOfStatus(int status) {
  switch (status) {
    case SANE_STATUS_GOOD: return ConditionSuccess;
    case SANE_STATUS_UNSUPPORTED: return ConditionCapUnsupported;
    case SANE_STATUS_DEVICE_BUSY: return ConditionMaxConnections;
    case SANE_STATUS_INVAL: return ConditionBadValue;
    case SANE_STATUS_JAMMED: return ConditionPaperJam;
    case SANE_STATUS_NO_DOCS:
    case SANE_STATUS_COVER_OPEN: return ConditionPaperDoubleFeed;
    case SANE_STATUS_NO_MEM: return ConditionLowMemory;
    case SANE_STATUS_ACCESS_DENIED: return ConditionDenied;
    // SANE_STATUS_EOF and SANE_STATUS_CANCELLED land here too, so a caller that treats them as
    // normal endings must test the raw status first.
    default: return ConditionFailure;
  }
}

}  // namespace scan
