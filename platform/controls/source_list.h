#pragma once

#include <QAbstractScrollArea>
#include <QStringList>
#include <QTimer>

namespace mvt {

// Rows held outside the list that shows them; a row's text is asked for
// only when the row is drawn or read.
class RowSource {
public:
    virtual ~RowSource() = default;
    // Row `row` (0 is the first); asked only for rows the list shows.
    virtual QString rowText(int row) const = 0;
};

// A list box over a RowSource, for lists of a million rows that grow while
// they are shown: it shows the source's first count() rows, one line each,
// in the source's order. Showing more rows costs only the rows added (no
// layout of the whole list), and only the rows in sight are asked for their
// text. A left press or the arrow keys choose the current row.
class SourceList : public QAbstractScrollArea {
    Q_OBJECT
public:
    SourceList(const QString &name, QWidget *parent);

    // The source stays the caller's; it must outlive the list or be replaced.
    void setSource(const RowSource *source);
    // Shows the source's first `count` rows (the source must hold them);
    // more than before appends, fewer drops the rest.
    void showRows(int count);
    void clear();                              // no rows, current row -1
    int count() const { return count_; }
    QString itemText(int index) const;         // empty when out of range
    QStringList items() const;

    int listIndex() const { return current_; } // -1 for none
    void setListIndex(int index);

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    int rowHeight() const;
    int rowsInSight() const;   // whole rows the viewport holds (at least 1)
    int firstInSight() const;
    void updateScrollBars();
    void measureRowsInSight();

    // Rows appended out of sight move the scroll bars at most this often:
    // a scan appends every few milliseconds, and each move repaints them.
    QTimer scrollBarsLater_;
    const RowSource *source_ = nullptr;
    int count_ = 0;
    int current_ = -1;
    int widest_ = 0;           // widest row drawn so far, in pixels: the horizontal range
};

} // namespace mvt
