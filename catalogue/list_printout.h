#pragma once

#include <QStringList>
#include <functional>

class QWidget;

namespace mvt {

class CommonDialog;
class ListBox;
class Services;
class SourceList;

// Prints one list of a window: printer, font and colour dialogs on the
// window's own dialog component, then the date, a blank line and every item
// in the list's order, each 2000 twips from the left, from 1000 twips down.
// Cancelled dialogs and printer failures never stop it or show a message.
void printList(Services &services, CommonDialog &dialog, const QStringList &items, QWidget *owner);
// The same for a list box of a window; its items are read once the dialogs
// are over, since a scan may have added some while they were shown.
void printList(Services &services, CommonDialog &dialog, const ListBox &list, QWidget *owner);
void printList(Services &services, CommonDialog &dialog, const SourceList &list, QWidget *owner);

} // namespace mvt
