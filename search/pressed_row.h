#pragma once

#include <QString>
#include <optional>

// What a left press on a result row writes into a search window's labels.
// Everything here is shown text: the recorded path as the catalogue holds it.
namespace mvt {

// The path line: the recorded path between double quotes.
QString pathLineText(const QString &recordedPath);

// The extension label after a press: every "." in positions 2 to n of the
// recorded path (1-based) sets it to the at most three characters after that
// ".", so the last "." of the whole path counts, folders included:
// "D:\V1.0\README" gives "0\R", a final "." gives "". nullopt when no
// position from the second holds a ".": the label keeps what it held.
std::optional<QString> pressedExtension(const QString &recordedPath);

// The insert-medium prompt: "Mettez dans le lecteur ", the recorded path's
// first character (its drive letter) between double quotes, " : " and the
// medium as the window's medium list shows it.
QString insertMediumPrompt(const QString &recordedPath, const QString &medium);

} // namespace mvt
