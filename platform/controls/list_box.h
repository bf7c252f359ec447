#pragma once

#include <QAbstractListModel>
#include <QIcon>
#include <QListView>
#include <QStringList>
#include <vector>

namespace mvt {

// The rows of a list box: a text each, with an optional value, icon and bold
// face. Plain rows cost no allocation of their own, so lists of a hundred
// thousand rows fill quickly.
class ListRows : public QAbstractListModel {
public:
    struct Row {
        QString text;
        QString value;
        QIcon icon;
        bool bold = false;
    };

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    const Row &row(int i) const { return rows_[size_t(i)]; }
    int size() const { return int(rows_.size()); }
    void insertTexts(int at, const QStringList &texts);
    // Appends rows made of texts[order[i]] (texts[i] without an order), each
    // with the value at the same index of `values` (empty when missing).
    void appendRows(const QStringList &texts, const QStringList &values, const std::vector<qsizetype> *order);
    // Rows [0, tail) and [tail, size()) are each sorted by `less`; merges them:
    // each later row goes after the earlier rows equal to it, the later rows
    // keep their order among themselves, and current and selected rows stay
    // with their rows.
    void mergeTail(int tail, bool (*less)(const QString &, const QString &));
    void remove(int at);
    void reset();
    void changed(int at);
    Row &edit(int i) { return rows_[size_t(i)]; }

private:
    std::vector<Row> rows_;
};

// A list box as the windows use it: sorted without regard to case or kept in
// insertion order; single selection, or multiple selection where a click
// toggles one item. Setting the current index, an item's selection or the
// text raises `click` at once when the value changes; a user's click raises it
// too. Mouse presses report the button as 1 (left), 2 (right), 4 (middle); only
// a left press moves the current item.
class ListBox : public QListView {
    Q_OBJECT
public:
    enum Order { Unsorted, Sorted };
    enum Selection { Single, Multiple };

    ListBox(const QString &name, QWidget *parent, Order order = Unsorted, Selection selection = Single);

    bool isSorted() const { return sorted_; }
    bool isMultiSelect() const { return multi_; }

    // Items. In a sorted list a new item goes after the items equal to it.
    void addItem(const QString &text);
    // One bulk insertion; in a sorted list a merge, each item after the items
    // equal to it and the new ones in their given order among themselves.
    void addItems(const QStringList &texts);
    // The same, each item with its value (as setItemValue; a missing value is
    // empty).
    void addItems(const QStringList &texts, const QStringList &values);
    // Inserts at a row, whatever the order (for lists the window arranges itself).
    void insertItem(int index, const QString &text);
    void removeItem(int index);
    void clear();                              // current index becomes -1, no click
    int count() const { return rows_.size(); }
    QString itemText(int index) const;         // empty when out of range
    QStringList items() const;

    // What a window keeps beside an item's text, and how it shows.
    void setItemText(int index, const QString &text);
    QString itemValue(int index) const;
    void setItemValue(int index, const QString &value);
    void setItemIcon(int index, const QIcon &icon);
    void setItemBold(int index, bool bold);
    // Where an item is drawn, in the viewport's coordinates.
    QRect itemRect(int index) const;

    // Current item: -1 for none.
    int listIndex() const;
    void setListIndex(int index);
    // Text of the current item, empty for none.
    QString text() const;
    // Makes current the first item equal to `text` without regard to case;
    // no equal item: nothing happens.
    void setText(const QString &text);

    bool selected(int index) const;
    void setSelected(int index, bool selected);
    int selCount() const;

signals:
    void click();
    void mouseDown(int button, int shift, int x, int y);
    void dblClick();
    // Enter or a double click on an item.
    void itemActivated(int index);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    int insertPosition(const QString &text) const;
    void setCurrentQuietly(int index);
    QModelIndex at(int index) const { return rows_.index(index, 0); }

    ListRows rows_;
    bool sorted_;
    bool multi_;
    int quiet_ = 0;   // > 0 while the program itself changes the list
    bool clicked_ = false; // a click was raised since the last mouse press
};

// Case-insensitive ordering the sorted lists use.
bool lessNoCase(const QString &a, const QString &b);

} // namespace mvt
