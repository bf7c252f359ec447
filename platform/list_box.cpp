#include "platform/list_box.h"

#include <QMouseEvent>
#include <algorithm>

namespace mvt {

namespace {
// Counts the program's own changes so that Qt's change signals are not taken
// for user clicks.
struct Quiet {
    explicit Quiet(int &n) : n_(n) { ++n_; }
    ~Quiet() { --n_; }
    int &n_;
};

int mouseButtonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int shiftCode(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}
} // namespace

bool lessNoCase(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

ListBox::ListBox(const QString &name, QWidget *parent, Order order, Selection selection)
    : QListWidget(parent), sorted_(order == Sorted), multi_(selection == Multiple)
{
    setObjectName(name);
    setUniformItemSizes(true);
    setSelectionMode(multi_ ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A user's change of the selection (mouse or keys) is a click.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!quiet_ && (multi_ || listIndex() >= 0))
            emit click();
    });
}

int ListBox::insertPosition(const QString &text) const
{
    // Binary search for the first item greater than `text`.
    int lo = 0, hi = QListWidget::count();
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (lessNoCase(text, QListWidget::item(mid)->text()))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

void ListBox::addItem(const QString &text)
{
    Quiet q(quiet_);
    if (sorted_)
        insertItem(insertPosition(text), text);
    else
        QListWidget::addItem(text);
}

void ListBox::addItems(const QStringList &texts)
{
    Quiet q(quiet_);
    if (!sorted_) {
        QListWidget::addItems(texts);
        return;
    }
    if (QListWidget::count() == 0) {
        QStringList sortedTexts = texts;
        std::stable_sort(sortedTexts.begin(), sortedTexts.end(), lessNoCase);
        QListWidget::addItems(sortedTexts);
        return;
    }
    for (const QString &t : texts)
        insertItem(insertPosition(t), t);
}

void ListBox::removeItem(int index)
{
    if (index < 0 || index >= QListWidget::count())
        return;
    Quiet q(quiet_);
    const bool wasCurrent = index == currentRow();
    delete takeItem(index);
    if (wasCurrent)
        setCurrentQuietly(-1);
}

void ListBox::clear()
{
    Quiet q(quiet_);
    QListWidget::clear();
}

QString ListBox::itemText(int index) const
{
    const QListWidgetItem *it = QListWidget::item(index);
    return it ? it->text() : QString();
}

QStringList ListBox::items() const
{
    QStringList out;
    out.reserve(QListWidget::count());
    for (int i = 0; i < QListWidget::count(); ++i)
        out << QListWidget::item(i)->text();
    return out;
}

int ListBox::listIndex() const
{
    const int row = currentRow();
    if (row < 0)
        return -1;
    // In a single-selection list an unselected current item counts as none.
    if (!multi_ && !QListWidget::item(row)->isSelected())
        return -1;
    return row;
}

void ListBox::setCurrentQuietly(int index)
{
    Quiet q(quiet_);
    if (index < 0) {
        if (!multi_)
            clearSelection();
        setCurrentRow(-1, QItemSelectionModel::NoUpdate);
        setCurrentIndex(QModelIndex());
        return;
    }
    if (multi_)
        setCurrentRow(index, QItemSelectionModel::NoUpdate);
    else
        setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    scrollToItem(QListWidget::item(index));
}

void ListBox::setListIndex(int index)
{
    if (index < -1 || index >= QListWidget::count())
        return;
    if (index == listIndex())
        return;
    setCurrentQuietly(index);
    emit click();
}

QString ListBox::text() const
{
    return itemText(listIndex());
}

void ListBox::setText(const QString &text)
{
    for (int i = 0; i < QListWidget::count(); ++i) {
        if (QString::compare(QListWidget::item(i)->text(), text, Qt::CaseInsensitive) == 0) {
            if (multi_) {
                if (currentRow() != i) {
                    setCurrentQuietly(i);
                    emit click();
                }
            } else {
                setListIndex(i);
            }
            return;
        }
    }
}

bool ListBox::selected(int index) const
{
    const QListWidgetItem *it = QListWidget::item(index);
    return it && it->isSelected();
}

void ListBox::setSelected(int index, bool on)
{
    QListWidgetItem *it = QListWidget::item(index);
    if (!it || it->isSelected() == on)
        return;
    if (!multi_) {
        setListIndex(on ? index : -1);
        return;
    }
    {
        Quiet q(quiet_);
        it->setSelected(on);
    }
    emit click();
}

int ListBox::selCount() const
{
    return int(selectedItems().size());
}

void ListBox::mousePressEvent(QMouseEvent *e)
{
    const int button = mouseButtonCode(e->button());
    // Only the left button moves the current item or toggles a selection.
    if (button == 1)
        QListWidget::mousePressEvent(e);
    else
        e->accept();
    const QPoint p = e->position().toPoint();
    emit mouseDown(button, shiftCode(e->modifiers()), p.x() * 15, p.y() * 15);
}

void ListBox::mouseDoubleClickEvent(QMouseEvent *e)
{
    QListWidget::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton)
        emit dblClick();
}

} // namespace mvt
