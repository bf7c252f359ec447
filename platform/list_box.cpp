#include "platform/list_box.h"

#include "platform/twips.h"

#include <QFont>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <algorithm>
#include <bit>
#include <cstring>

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
// Appends `text` folded unit by unit as QString::compare folds it without
// regard to case (ASCII by table, the rest by Qt's own folding), so that
// comparing two folded texts unit by unit gives lessNoCase's order. Returns
// false for a text holding a surrogate, whose pair Qt folds as one character.
bool appendFolded(const QString &text, std::vector<char16_t> &out)
{
    const auto *src = reinterpret_cast<const char16_t *>(text.utf16());
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t c = src[i];
        if (c < 0x80) {
            out.push_back(c >= u'A' && c <= u'Z' ? char16_t(c + 0x20) : c);
        } else {
            if (QChar::isSurrogate(c))
                return false;
            out.push_back(QChar::toCaseFolded(c));
        }
    }
    return true;
}

// Unit-by-unit order of two folded texts, a shorter prefix first.
int compareFolded(const char16_t *a, qsizetype an, const char16_t *b, qsizetype bn)
{
    const qsizetype n = std::min(an, bn);
    qsizetype i = 0;
    // Four units at a time; the first unit that differs decides.
    for (; std::endian::native == std::endian::little && i + 4 <= n; i += 4) {
        quint64 x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) {
            const int unit = __builtin_ctzll(x ^ y) / 16;
            return int(a[i + unit]) - int(b[i + unit]);
        }
    }
    for (; i < n; ++i)
        if (a[i] != b[i])
            return int(a[i]) - int(b[i]);
    return an < bn ? -1 : an > bn ? 1 : 0;
}

// The order in which to take `texts` to have them sorted stably in
// lessNoCase order (equal texts in their given order). The texts are folded
// once into one buffer rather than at every comparison.
std::vector<qsizetype> sortedOrder(const QStringList &texts)
{
    struct Keyed {
        qsizetype from, size, at;
    };
    std::vector<Keyed> keyed(size_t(texts.size()));
    std::vector<char16_t> folded;
    qsizetype total = 0;
    for (const QString &t : texts)
        total += t.size();
    folded.reserve(size_t(total));
    bool foldable = true;
    for (qsizetype i = 0; foldable && i < texts.size(); ++i) {
        keyed[size_t(i)] = {qsizetype(folded.size()), texts[i].size(), i};
        foldable = appendFolded(texts[i], folded);
    }
    std::vector<qsizetype> order(size_t(texts.size()));
    if (foldable) {
        const char16_t *base = folded.data();
        std::sort(keyed.begin(), keyed.end(), [base](const Keyed &a, const Keyed &b) {
            const int c = compareFolded(base + a.from, a.size, base + b.from, b.size);
            return c < 0 || (c == 0 && a.at < b.at);
        });
        for (size_t i = 0; i < keyed.size(); ++i)
            order[i] = keyed[i].at;
        return order;
    }
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = qsizetype(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return lessNoCase(texts[a], texts[b]); });
    return order;
}
} // namespace

bool lessNoCase(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

// --- rows -------------------------------------------------------------------

int ListRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant ListRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const Row &r = rows_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return r.text;
    case Qt::DecorationRole:
        return r.icon.isNull() ? QVariant() : QVariant(r.icon);
    case Qt::FontRole:
        if (r.bold) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::UserRole:
        return r.value;
    default:
        return {};
    }
}

void ListRows::insertTexts(int at, const QStringList &texts)
{
    if (texts.isEmpty())
        return;
    beginInsertRows(QModelIndex(), at, at + int(texts.size()) - 1);
    std::vector<Row> added(size_t(texts.size()));
    for (qsizetype i = 0; i < texts.size(); ++i)
        added[size_t(i)].text = texts[i];
    rows_.insert(rows_.begin() + at, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    endInsertRows();
}

void ListRows::insertRows(int at, std::vector<Row> &&added)
{
    if (added.empty())
        return;
    beginInsertRows(QModelIndex(), at, at + int(added.size()) - 1);
    rows_.insert(rows_.begin() + at, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    endInsertRows();
}

void ListRows::mergeSorted(std::vector<Row> &&added, bool (*less)(const QString &, const QString &))
{
    if (added.empty())
        return;
    const size_t had = rows_.size();
    if (had == 0) {
        insertRows(0, std::move(added));
        return;
    }
    // The new rows arrive at the end, then all rows take their sorted places
    // in one layout change, so the view is told twice whatever the count.
    insertRows(int(had), std::move(added));
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const size_t total = rows_.size();
    std::vector<Row> merged;
    merged.reserve(total);
    std::vector<int> placeOf(total);
    size_t i = 0, j = had;
    while (i < had || j < total) {
        // An existing row goes first unless the new one is strictly less.
        const bool takeNew = i == had || (j < total && less(rows_[j].text, rows_[i].text));
        const size_t from = takeNew ? j++ : i++;
        placeOf[from] = int(merged.size());
        merged.push_back(std::move(rows_[from]));
    }
    rows_ = std::move(merged);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &p : before)
        after << index(placeOf[size_t(p.row())], p.column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListRows::remove(int at)
{
    beginRemoveRows(QModelIndex(), at, at);
    rows_.erase(rows_.begin() + at);
    endRemoveRows();
}

void ListRows::reset()
{
    beginResetModel();
    rows_.clear();
    rows_.shrink_to_fit();
    endResetModel();
}

void ListRows::changed(int at)
{
    const QModelIndex i = index(at, 0);
    emit dataChanged(i, i);
}

// --- list box -----------------------------------------------------------------

ListBox::ListBox(const QString &name, QWidget *parent, Order order, Selection selection)
    : QListView(parent), sorted_(order == Sorted), multi_(selection == Multiple)
{
    setObjectName(name);
    setModel(&rows_);
    setUniformItemSizes(true);
    setSelectionMode(multi_ ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A user's change of the selection (mouse or keys) is a click.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!quiet_ && (multi_ || listIndex() >= 0)) {
            clicked_ = true;
            emit click();
        }
    });
    connect(this, &QAbstractItemView::activated, this, [this](const QModelIndex &i) {
        if (i.isValid())
            emit itemActivated(i.row());
    });
}

int ListBox::insertPosition(const QString &text) const
{
    // Binary search for the first item greater than `text`.
    int lo = 0, hi = rows_.size();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (lessNoCase(text, rows_.row(mid).text))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

void ListBox::addItem(const QString &text)
{
    Quiet q(quiet_);
    rows_.insertTexts(sorted_ ? insertPosition(text) : rows_.size(), {text});
}

void ListBox::addItems(const QStringList &texts)
{
    addItems(texts, {});
}

void ListBox::addItems(const QStringList &texts, const QStringList &values)
{
    Quiet q(quiet_);
    std::vector<qsizetype> order;
    if (sorted_)
        order = sortedOrder(texts);
    std::vector<ListRows::Row> added(size_t(texts.size()));
    for (size_t i = 0; i < added.size(); ++i) {
        const qsizetype from = sorted_ ? order[i] : qsizetype(i);
        added[i].text = texts[from];
        if (from < values.size())
            added[i].value = values[from];
    }
    if (sorted_)
        rows_.mergeSorted(std::move(added), lessNoCase);
    else
        rows_.insertRows(rows_.size(), std::move(added));
}

void ListBox::insertItem(int index, const QString &text)
{
    Quiet q(quiet_);
    rows_.insertTexts(std::clamp(index, 0, rows_.size()), {text});
}

void ListBox::removeItem(int index)
{
    if (index < 0 || index >= rows_.size())
        return;
    Quiet q(quiet_);
    const bool wasCurrent = index == currentIndex().row();
    rows_.remove(index);
    if (wasCurrent)
        setCurrentQuietly(-1);
}

void ListBox::clear()
{
    Quiet q(quiet_);
    rows_.reset();
}

QString ListBox::itemText(int index) const
{
    return index >= 0 && index < rows_.size() ? rows_.row(index).text : QString();
}

QStringList ListBox::items() const
{
    QStringList out;
    out.reserve(rows_.size());
    for (int i = 0; i < rows_.size(); ++i)
        out << rows_.row(i).text;
    return out;
}

void ListBox::setItemText(int index, const QString &text)
{
    if (index < 0 || index >= rows_.size())
        return;
    rows_.edit(index).text = text;
    rows_.changed(index);
}

QString ListBox::itemValue(int index) const
{
    return index >= 0 && index < rows_.size() ? rows_.row(index).value : QString();
}

void ListBox::setItemValue(int index, const QString &value)
{
    if (index >= 0 && index < rows_.size())
        rows_.edit(index).value = value;
}

void ListBox::setItemIcon(int index, const QIcon &icon)
{
    if (index < 0 || index >= rows_.size())
        return;
    rows_.edit(index).icon = icon;
    rows_.changed(index);
}

void ListBox::setItemBold(int index, bool bold)
{
    if (index < 0 || index >= rows_.size())
        return;
    rows_.edit(index).bold = bold;
    rows_.changed(index);
}

QRect ListBox::itemRect(int index) const
{
    return visualRect(at(index));
}

int ListBox::listIndex() const
{
    const QModelIndex cur = currentIndex();
    if (!cur.isValid())
        return -1;
    // In a single-selection list an unselected current item counts as none.
    if (!multi_ && !selectionModel()->isSelected(cur))
        return -1;
    return cur.row();
}

void ListBox::setCurrentQuietly(int index)
{
    Quiet q(quiet_);
    if (index < 0) {
        if (!multi_)
            selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    selectionModel()->setCurrentIndex(at(index), multi_ ? QItemSelectionModel::NoUpdate
                                                        : QItemSelectionModel::ClearAndSelect);
    scrollTo(at(index));
}

void ListBox::setListIndex(int index)
{
    if (index < -1 || index >= rows_.size())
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
    for (int i = 0; i < rows_.size(); ++i) {
        if (QString::compare(rows_.row(i).text, text, Qt::CaseInsensitive) == 0) {
            if (multi_) {
                if (currentIndex().row() != i) {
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
    return index >= 0 && index < rows_.size() && selectionModel()->isSelected(at(index));
}

void ListBox::setSelected(int index, bool on)
{
    if (index < 0 || index >= rows_.size() || selected(index) == on)
        return;
    if (!multi_) {
        setListIndex(on ? index : -1);
        return;
    }
    {
        // As a user's click does, the change makes the item current.
        Quiet q(quiet_);
        selectionModel()->setCurrentIndex(at(index), on ? QItemSelectionModel::Select
                                                        : QItemSelectionModel::Deselect);
    }
    emit click();
}

int ListBox::selCount() const
{
    return int(selectionModel()->selectedRows().size());
}

void ListBox::mousePressEvent(QMouseEvent *e)
{
    const int button = mouseButtonCode(e->button());
    const QModelIndex hit = indexAt(e->position().toPoint());
    // Only the left button moves the current item or toggles a selection; in
    // a single-selection list a press beside the items leaves the choice as
    // it is, and a press on the chosen item is a click all the same.
    if (button == 1 && (multi_ || hit.isValid())) {
        clicked_ = false;
        QListView::mousePressEvent(e);
        if (!multi_ && !clicked_ && hit.isValid() && listIndex() == hit.row())
            emit click();
    } else {
        e->accept();
    }
    const QPoint p = e->position().toPoint();
    emit mouseDown(button, shiftCode(e->modifiers()), toTwips(p.x()), toTwips(p.y()));
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex &index,
                                                             const QEvent *event) const
{
    // One item is always chosen by a press or a key, never toggled off.
    if (!multi_ && index.isValid())
        return QItemSelectionModel::ClearAndSelect;
    return QListView::selectionCommand(index, event);
}

void ListBox::mouseDoubleClickEvent(QMouseEvent *e)
{
    QListView::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton)
        emit dblClick();
}

} // namespace mvt
