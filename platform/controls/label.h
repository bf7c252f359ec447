#pragma once

#include <QLabel>

namespace mvt {

// A caption that raises `change` at once, inside the statement that sets it,
// and only when the text really changes. Always plain text: file names reach it.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString &name, QWidget *parent, const QString &caption = {});

    QString caption() const { return text(); }
    void setCaption(const QString &caption);
    // Sized to its caption, on one line. The size follows a new caption once
    // pending events run, before the window is next painted: a slideshow
    // without delay sets many captions that are never seen.
    void setAutoSize(bool on);

signals:
    void change();

private:
    void postResize();

    bool autoSize_ = false;
    bool resizePosted_ = false;
};

// A label of a window, named and placed in twips.
Label *placedLabel(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
                   int height);

} // namespace mvt
