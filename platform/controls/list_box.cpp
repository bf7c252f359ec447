#include "platform/controls/list_box.h"

#include "platform/pictures/twips.h"

#include <QFont>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <algorithm>
#include <bit>
#include <cstring>

namespace mvt {

namespace {
// The characters of an item that a row shows: some thousands of pixels.
constexpr qsizetype MaxShownLength = 1024;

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
// One unit of a text folded as QString::compare folds it without regard to
// case (ASCII by table, the rest by Qt's own folding), so that comparing
// folded units in order gives lessNoCase's order; -1 for a surrogate, whose
// pair Qt folds as one character.
int foldedUnit(char16_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? c + 0x20 : c;
    if (QChar::isSurrogate(c))
        return -1;
    return QChar::toCaseFolded(c);
}

// The order in which to take `texts` to have them sorted stably in
// lessNoCase order (equal texts in their given order).
//
// Rather than folding whole texts at every comparison, each index carries 12
// folded units of its text as three numbers that compare in the same order;
// the indices are sorted by units 0-11, then each run of texts that tie
// there by units 12-23, and so on: each round reads each tied text once and
// the comparisons stay in the cache.
std::vector<qsizetype> sortedOrder(const QStringList &texts)
{
    constexpr qsizetype FoldedUnits = 12;
    struct Keyed {
        quint64 prefix[3];
        qsizetype at;
    };
    const size_t n = size_t(texts.size());
    std::vector<Keyed> keyed(n);
    for (size_t i = 0; i < n; ++i)
        keyed[i].at = qsizetype(i);

    // Units [offset, offset + 12) of a text, from the high end; units past its
    // end count as 0, which sorts first as the shorter text does.
    const auto load = [&](Keyed &k, qsizetype offset) {
        k.prefix[0] = k.prefix[1] = k.prefix[2] = 0;
        const QString &t = texts[k.at];
        const auto *units = reinterpret_cast<const char16_t *>(t.constData());
        for (qsizetype u = offset, end = std::min(t.size(), offset + FoldedUnits); u < end; ++u) {
            const int f = foldedUnit(units[u]);
            if (f < 0)
                return false;
            k.prefix[(u - offset) / 4] |= quint64(f) << (48 - 16 * ((u - offset) % 4));
        }
        return true;
    };
    const auto byPrefix = [](const Keyed &a, const Keyed &b) {
        return a.prefix[0] != b.prefix[0] ? a.prefix[0] < b.prefix[0]
             : a.prefix[1] != b.prefix[1] ? a.prefix[1] < b.prefix[1]
                                          : a.prefix[2] < b.prefix[2];
    };
    const auto samePrefix = [](const Keyed &a, const Keyed &b) {
        return a.prefix[0] == b.prefix[0] && a.prefix[1] == b.prefix[1] && a.prefix[2] == b.prefix[2];
    };
    struct Run {
        size_t begin, end;
        qsizetype offset;   // the texts of the run agree on their units before this
    };
    std::vector<Run> runs{{0, n, 0}};
    bool foldable = true;
    while (foldable && !runs.empty()) {
        const Run r = runs.back();
        runs.pop_back();
        qsizetype longest = 0;
        for (size_t i = r.begin; foldable && i < r.end; ++i) {
            // The texts lie anywhere in memory: ask for the ones a few steps on.
            if (i + 8 < r.end)
                __builtin_prefetch(texts[keyed[i + 8].at].constData() + r.offset);
            foldable = load(keyed[i], r.offset);
            longest = std::max(longest, texts[keyed[i].at].size());
        }
        std::sort(keyed.begin() + qsizetype(r.begin), keyed.begin() + qsizetype(r.end), byPrefix);
        for (size_t i = r.begin; foldable && i < r.end;) {
            size_t j = i + 1;
            while (j < r.end && samePrefix(keyed[i], keyed[j]))
                ++j;
            if (j - i > 1 && longest > r.offset + FoldedUnits) {
                runs.push_back({i, j, r.offset + FoldedUnits});
            } else if (j - i > 1) {
                // Every unit compared: the texts differ at most by trailing 0
                // units, so the shorter goes first, then arrival order.
                std::sort(keyed.begin() + qsizetype(i), keyed.begin() + qsizetype(j),
                          [&](const Keyed &a, const Keyed &b) {
                              const qsizetype as = texts[a.at].size(), bs = texts[b.at].size();
                              return as != bs ? as < bs : a.at < b.at;
                          });
            }
            i = j;
        }
    }
    std::vector<qsizetype> order(n);
    if (foldable) {
        for (size_t i = 0; i < n; ++i)
            order[i] = keyed[i].at;
        return order;
    }
    for (size_t i = 0; i < n; ++i)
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

namespace {
constexpr size_t KeptRows = 65536;
} // namespace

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
        // A row shows the start of a very long text only (a deep recorded
        // path): no list is that wide, and laying out the whole text at
        // every paint would hold the window.
        return r.text.size() > MaxShownLength ? r.text.left(MaxShownLength) : r.text;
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

void ListRows::appendRows(const QStringList &texts, const QStringList &values, const std::vector<qsizetype> *order)
{
    if (texts.isEmpty())
        return;
    const size_t had = rows_.size();
    beginInsertRows(QModelIndex(), int(had), int(had) + int(texts.size()) - 1);
    // In place: a list emptied by reset() still has the room of its rows.
    // Room grows by doubling, so that many small additions stay linear.
    const size_t need = had + size_t(texts.size());
    if (rows_.capacity() < need)
        rows_.reserve(std::max(need, 2 * rows_.capacity()));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const qsizetype from = order ? (*order)[size_t(i)] : i;
        rows_.push_back({texts[from], from < values.size() ? values[from] : QString(), QIcon(), false});
    }
    endInsertRows();
}

void ListRows::mergeTail(int tail, bool (*less)(const QString &, const QString &))
{
    const size_t had = size_t(tail);
    if (had == 0 || had >= rows_.size())
        return;
    // All rows take their sorted places in one layout change, so the view is
    // told once whatever the count.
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
    // A list is often emptied to be filled again with as many rows (a search
    // and the next); it keeps the room of a few tens of thousands of rows so
    // the next fill takes no new memory, and gives larger room back.
    if (rows_.capacity() > KeptRows)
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
    const int had = rows_.size();
    rows_.appendRows(texts, values, sorted_ ? &order : nullptr);
    if (sorted_)
        rows_.mergeTail(had, lessNoCase);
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
