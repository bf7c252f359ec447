/*
 * Keeps the last pressed row in four labels and launches its file from them. showPressedRow()
 * writes them, forgetPressedRow() empties all but the extension, and launchPressedRow() turns them
 * into a plan, which it starts and returns.
 */
#include "search/row_press.h"

#include "platform/files/cp1252.h"
#include "platform/controls/label.h"
#include "search/pressed_row.h"

namespace mvt {

void showPressedRow(const PressedRowLabels &labels, const QString &recordedPath, const QString &medium)
{
    labels.pathLine.setCaption(pathLineText(recordedPath));
    labels.recorded.setCaption(recordedPath);
    // "D:\README" holds no ".", so the extension of the earlier press or choice stays.
    if (const std::optional<QString> extension = pressedExtension(recordedPath))
        labels.extension.setCaption(*extension);
    labels.prompt.setCaption(insertMediumPrompt(recordedPath, medium));
}

void forgetPressedRow(const PressedRowLabels &labels)
{
    labels.pathLine.setCaption(QString());
    labels.recorded.setCaption(QString());
    labels.prompt.setCaption(QString());
}

FileLaunch launchPressedRow(Services &services, const PressedRowLabels &labels, const QStringList &lookupItems,
                            const ProgramFinder &findProgram)
{
    // Only a search and the window's opening leave the path line empty: no
    // row was pressed since, whatever the hidden label still holds.
    if (labels.pathLine.caption().isEmpty())
        labels.recorded.setCaption(QString());
    labels.extension.setCaption(cp1252::toUpper(labels.extension.caption()));
    const FileLaunch plan = planFileLaunch(labels.extension.caption(), labels.recorded.caption(), lookupItems,
                                           services.drives(), findProgram);
    // The command replaces the shown path only; the recorded label keeps the file, so a second
    // right press plans for the same path.
    if (plan.pathLine)
        labels.pathLine.setCaption(*plan.pathLine);
    startFileLaunch(services, plan);
    return plan;
}

} // namespace mvt
