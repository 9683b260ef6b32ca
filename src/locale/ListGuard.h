#pragma once
// Lists and spin boxes follow the desktop's habits where the user is on them: a focused list
// steps through its entries with Up, Down, Page Up, Page Down, Home and End and picks an entry by
// its first letter (n: Narrow, l: Low), and Space, F4 or Alt+Down open it. The wheel changes a
// list or a spin box only while it has the focus, and does not give it the focus, so scrolling
// over a dialog changes nothing the user is not on. The channel grid's in-place lists keep the
// arrows for moving between cells (ChannelWindow).

class QAbstractSpinBox;
class QComboBox;
class QEvent;
class QWidget;

// A wheel event over a list or a spin box that does not have the focus.
bool IsStrayWheel(const QWidget& widget, const QEvent& event);

// Puts the rule on one list or spin box; once is enough, more changes nothing.
void KeepStill(QComboBox* list);
void KeepStill(QAbstractSpinBox* spin);
// Puts the rule on every list and spin box of a window as they are now.
void KeepListsStill(QWidget* window);
