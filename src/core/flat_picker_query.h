#pragma once
// The flats the flat picker lists for what is typed in its three boxes.

#include "core/filter_builder.h"

enum class FlatPickerBox { None, Name, DoorNumber, Block };

// The box last typed into decides the condition and the order; an empty box
// lists every flat.
FilterBuilder flatPickerQuery(FlatPickerBox box, const QString& text);
