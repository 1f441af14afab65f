#pragma once
// Locale facts read once at start.
extern char DecimalSeparator;
// Reads LC_NUMERIC's decimal point ("." when the locale has none). Called at start-up.
void InitDecimalSeparator();
