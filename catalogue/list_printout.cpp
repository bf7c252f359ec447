/*
 * Prints a dated list, one item to a line. The printList overloads differ in where the items come
 * from: each wraps its source in a function and passes it to printItems, which goes through the
 * print settings first and calls that function afterwards. Nothing is returned to the caller.
 */
#include "catalogue/list_printout.h"

#include "platform/controls/list_box.h"
#include "platform/services/print_settings.h"
#include "platform/services/printer.h"
#include "platform/services/services.h"
#include "platform/controls/source_list.h"

#include <QDate>

namespace mvt {

namespace {
constexpr double LeftMargin = 2000;        // twips
constexpr double TopMargin = 1000;         // twips

void printItems(Services &services, CommonDialog &dialog, const std::function<QStringList()> &items,
                QWidget *owner)
{
    Printer printer(services.printer());
    choosePrintSettings(dialog, printer, owner);

    // The left position is set again before each line, while the top position is set once and then
    // left to the printer.
    printer.setCurrentX(LeftMargin);
    printer.setCurrentY(TopMargin);
    printer.printLine(currentDateText(QDate::currentDate()));
    printer.setCurrentX(LeftMargin);
    printer.printLine();
    // The items are fetched once; an empty list still prints the date and the blank line.
    for (const QString &item : items()) {
        printer.setCurrentX(LeftMargin);
        printer.printLine(item);
    }
    printer.endDoc();
}

} // namespace

void printList(Services &services, CommonDialog &dialog, const QStringList &items, QWidget *owner)
{
    // Capturing by reference is enough, because printItems calls the function before it returns
    // and keeps no copy.
    printItems(services, dialog, [&items] { return items; }, owner);
}

void printList(Services &services, CommonDialog &dialog, const ListBox &list, QWidget *owner)
{
    printItems(services, dialog, [&list] { return list.items(); }, owner);
}

void printList(Services &services, CommonDialog &dialog, const SourceList &list, QWidget *owner)
{
    printItems(services, dialog, [&list] { return list.items(); }, owner);
}

} // namespace mvt
