#include "platform/services/qt_dialogs.h"

#include "platform/pictures/colours.h"
#include "platform/services/french_dialogs.h"
#include "platform/services/printer.h"

#include <QAbstractProxyModel>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace mvt {

QString runFolderChooser(QWidget *owner, const QString &prompt)
{
    // Qt's own dialog, not the desktop's: it reads in French like the others.
    QFileDialog dialog(owner, prompt);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setProxyModel(frenchFileDates(&dialog));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool runPrinterDialog(QPrinter &printer, QWidget *owner)
{
    QPrintDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
}

bool runFontDialog(DialogValues &values, QWidget *owner)
{
    QFont start = printFont(values.fontName, values.fontSize, values.fontItalic);
    // The dialog lists real families and styles only. Qt 6.4 preselects the
    // family's first style when the font names none (DejaVu's first is
    // oblique), so an upright start would come back italic: name the style
    // the font resolves to.
    const QFontInfo resolved(start);
    start.setFamily(resolved.family());
    start.setStyleName(resolved.styleName());
    QFontDialog dialog(start, owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QFont chosen = dialog.selectedFont();
    values.fontName = chosen.family();
    // The dialog shows whole points: a size left as shown keeps its fraction (8.25).
    if (chosen.pointSizeF() > 0 && chosen.pointSizeF() != start.pointSize())
        values.fontSize = chosen.pointSizeF();
    values.fontItalic = chosen.italic();
    return true;
}

bool runColorDialog(DialogValues &values, QWidget *owner)
{
    QColorDialog dialog(colorFromBgr(values.color), owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QColor chosen = dialog.selectedColor();
    if (!chosen.isValid())
        return false;
    values.color = bgrFromColor(chosen);
    return true;
}

std::unique_ptr<QPrinter> makeDefaultPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
    if (!standard.isNull())
        printer->setPrinterName(standard.printerName());
    return printer;
}

} // namespace mvt
