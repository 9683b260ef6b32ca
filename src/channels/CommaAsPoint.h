#pragma once
// A comma typed into a frequency field is taken as the decimal point. Where the comma is the
// decimal point, "462,55" means 462.55; were the comma dropped, it would become 46255, which the
// limit rule then replaces by a band edge. The point goes in as if typed, so the field counts as
// edited and Enter enters it.

class QLineEdit;

void TakeCommaAsPoint(QLineEdit* field);
