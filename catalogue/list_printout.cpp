#include "catalogue/list_printout.h"

#include "platform/common_dialog.h"
#include "platform/list_box.h"
#include "platform/printer.h"
#include "platform/services.h"
#include "platform/source_list.h"

#include <QDate>

namespace mvt {

namespace {
constexpr double kLeft = 2000;              // twips
constexpr double kTop = 1000;               // twips
constexpr int kScreenAndPrinterFonts = 3;
const char kDefaultFontName[] = "MS Sans Serif";

void printItems(Services &services, CommonDialog &dialog, const std::function<QStringList()> &items,
                QWidget *owner)
{
    // Whatever the answer, the print-out goes to the designated printer.
    dialog.showPrinter(owner);
    dialog.setFlags(kScreenAndPrinterFonts);
    dialog.showFont(owner);

    Printer printer(services.printer());
    printer.setFontName(dialog.fontName().isEmpty() ? QString::fromLatin1(kDefaultFontName)
                                                    : dialog.fontName());
    printer.setFontSize(dialog.fontSize());
    printer.setFontItalic(dialog.fontItalic());
    dialog.showColor(owner);
    printer.setForeColor(dialog.color());

    printer.setCurrentX(kLeft);
    printer.setCurrentY(kTop);
    printer.printLine(currentDateText(QDate::currentDate()));
    printer.setCurrentX(kLeft);
    printer.printLine();
    for (const QString &item : items()) {
        printer.setCurrentX(kLeft);
        printer.printLine(item);
    }
    printer.endDoc();
}

} // namespace

void printList(Services &services, CommonDialog &dialog, const QStringList &items, QWidget *owner)
{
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
