/*
 * Maps the box last typed into to one condition and one order over six KART columns, returning an
 * unexecuted FilterBuilder.
 */
#include "core/flat_picker_query.h"

FilterBuilder flatPickerQuery(FlatPickerBox box, const QString& text) {
  FilterBuilder f(QStringLiteral("SELECT SIRA, CARIKODU, GRUBU, ADI, SOYADI, UNVANI FROM KART"));
  const QString byBlock = QStringLiteral("GRUBU, CARIKODU"), byDoor = QStringLiteral("CARIKODU, GRUBU");
  switch (box) {
    case FlatPickerBox::None:
      return f.orderBy(byBlock);
    case FlatPickerBox::Name:
      return f.containsAny({QStringLiteral("ADI"), QStringLiteral("SOYADI")}, text).orderBy(byBlock);
    case FlatPickerBox::DoorNumber:
      return f.equalsWholeNumber(QStringLiteral("CARIKODU"), text).orderBy(byDoor);
    case FlatPickerBox::Block:
      // An empty Block box orders by door number, whereas the None case lists by block.
      return f.contains(QStringLiteral("GRUBU"), text).orderBy(text.isEmpty() ? byDoor : byBlock);
  }
  return f;
}
