/*
 * Paints a window of equally high text rows fetched from an outside source, and keeps only a row
 * count, a current row and the widest text drawn. The vertical scroll bar counts rows, so its
 * value is the first row in sight, and painting, mouse presses and scrolling to the current row
 * all reckon from it. A new source starts with no rows: showRows() has to follow setSource()
 * before anything appears.
 */
#include "platform/controls/source_list.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace mvt {

namespace {
constexpr int Margin = 3;   // pixels left of the text, as a list box's items have
constexpr int ScrollBarsPauseMs = 40;
}

SourceList::SourceList(const QString &name, QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(20);
    scrollBarsLater_.setSingleShot(true);
    scrollBarsLater_.setInterval(ScrollBarsPauseMs);
    connect(&scrollBarsLater_, &QTimer::timeout, this, [this] { updateScrollBars(); });
    updateScrollBars();
}

void SourceList::setSource(const RowSource *source)
{
    source_ = source;
    // Back to zero rows, so no row counted for the old source is asked of the new one.
    clear();
}

void SourceList::showRows(int count)
{
    // Without a source the count stays 0; the other methods rely on this and use source_ without a
    // null check whenever there are rows.
    count = source_ ? std::max(count, 0) : 0;
    if (count == count_)
        return;
    // Only rows that come into sight, or leave it, are drawn again.
    const int first = firstInSight();
    // One row more than fits whole, for the row cut off at the bottom. With first 100 and 20 rows
    // in sight, end is 121: growing from 500 to 600 touches nothing in sight, growing from 110 to
    // 600 does.
    const int end = first + rowsInSight() + 1;
    const bool inSight = std::min(count, count_) < end && std::max(count, count_) > first;
    const bool appended = count > count_;
    count_ = count;
    if (current_ >= count_)
        current_ = -1;
    if (appended && !inSight) {
        // A running timer is not started again; otherwise steady appends would keep putting the
        // update off.
        if (!scrollBarsLater_.isActive())
            scrollBarsLater_.start();
        return;
    }
    updateScrollBars();
    if (inSight)
        viewport()->update();
}

void SourceList::clear()
{
    count_ = 0;
    current_ = -1;
    widest_ = 0;
    updateScrollBars();
    viewport()->update();
}

QString SourceList::itemText(int index) const
{
    return index >= 0 && index < count_ ? source_->rowText(index) : QString();
}

QStringList SourceList::items() const
{
    QStringList out;
    out.reserve(count_);
    for (int i = 0; i < count_; ++i)
        out << source_->rowText(i);
    return out;
}

void SourceList::setListIndex(int index)
{
    if (index < -1 || index >= count_ || index == current_)
        return;
    current_ = index;
    if (index >= 0) {
        // Scrolls no further than needed: with 20 rows in sight, choosing row 30 from the top asks
        // for first row 11, which puts it last.
        const int first = firstInSight();
        if (index < first)
            verticalScrollBar()->setValue(index);
        else if (index >= first + rowsInSight())
            verticalScrollBar()->setValue(index - rowsInSight() + 1);
    }
    viewport()->update();
}

int SourceList::rowHeight() const
{
    return fontMetrics().height() + 2;
}

int SourceList::rowsInSight() const
{
    return std::max(1, viewport()->height() / rowHeight());
}

int SourceList::firstInSight() const
{
    return verticalScrollBar()->value();
}

void SourceList::updateScrollBars()
{
    // Whatever update was waiting is done here.
    scrollBarsLater_.stop();
    QScrollBar *v = verticalScrollBar();
    v->setPageStep(rowsInSight());
    // 100 rows with 20 in sight give 0 to 80, so the last page ends on the last row.
    v->setRange(0, std::max(0, count_ - rowsInSight()));
    QScrollBar *h = horizontalScrollBar();
    h->setPageStep(viewport()->width());
    h->setRange(0, std::max(0, widest_ + 2 * Margin - viewport()->width()));
}

void SourceList::paintEvent(QPaintEvent *e)
{
    QPainter p(viewport());
    const QFontMetrics fm = fontMetrics();
    const int h = rowHeight();
    const int first = firstInSight();
    const QRect area = e->rect();
    // Only rows touching the area to repaint are fetched: at 16 pixels a row, an area starting at
    // 40 begins with the third row in sight.
    const int from = first + std::max(0, area.top()) / h;
    const int to = std::min(count_ - 1, first + area.bottom() / h);
    const int x = Margin - horizontalScrollBar()->value();
    // Centres the text in its row: a font height of 15 with ascent 12 makes a row of 17 and a
    // baseline at 13.
    const int baseline = (h - fm.height()) / 2 + fm.ascent();
    int widest = widest_;
    for (int row = from; row <= to; ++row) {
        const int top = (row - first) * h;
        if (row == current_) {
            p.fillRect(QRect(0, top, viewport()->width(), h), palette().brush(QPalette::Highlight));
            p.setPen(palette().color(QPalette::HighlightedText));
        } else {
            p.setPen(palette().color(QPalette::Text));
        }
        const QString text = source_->rowText(row);
        p.drawText(x, top + baseline, text);
        widest = std::max(widest, fm.horizontalAdvance(text));
    }
    // The horizontal range follows the widest row seen; it is set after the
    // paint, since a scroll bar that appears resizes the viewport.
    if (widest > widest_) {
        widest_ = widest;
        QTimer::singleShot(0, this, [this] { updateScrollBars(); });
    }
}

void SourceList::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    updateScrollBars();
}

void SourceList::scrollContentsBy(int, int)
{
    // The vertical distance is in rows, not pixels, so the viewport is redrawn instead of shifted.
    viewport()->update();
}

void SourceList::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const int row = firstInSight() + int(e->position().y()) / rowHeight();
    // A press below the last row leaves the current row as it is.
    if (row < count_)
        setListIndex(row);
}

void SourceList::keyPressEvent(QKeyEvent *e)
{
    const int page = rowsInSight();
    // May be -1: Up and Down then both lead to row 0. Steps past the end are cut to the last row
    // below.
    int row = current_;
    switch (e->key()) {
    case Qt::Key_Up: row = std::max(0, row - 1); break;
    case Qt::Key_Down: row = row + 1; break;
    case Qt::Key_PageUp: row = std::max(0, row - page); break;
    case Qt::Key_PageDown: row = row + page; break;
    case Qt::Key_Home: row = 0; break;
    case Qt::Key_End: row = count_ - 1; break;
    default: QAbstractScrollArea::keyPressEvent(e); return;
    }
    if (count_ > 0)
        setListIndex(std::min(row, count_ - 1));
}

void SourceList::changeEvent(QEvent *e)
{
    QAbstractScrollArea::changeEvent(e);
    // Row height comes from the font, so the number of rows in sight changes with it.
    if (e->type() == QEvent::FontChange) {
        updateScrollBars();
        viewport()->update();
    }
}

} // namespace mvt
