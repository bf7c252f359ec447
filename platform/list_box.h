#pragma once

#include <QListWidget>
#include <QStringList>

namespace mvt {

// A list box as the windows use it: sorted without regard to case or kept in
// insertion order; single selection, or multiple selection where a click
// toggles one item. Setting the current index, an item's selection or the
// text raises `click` at once when the value changes; a user's click raises it
// too. Mouse presses report the button as 1 (left), 2 (right), 4 (middle); only
// a left press moves the current item.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    enum Order { Unsorted, Sorted };
    enum Selection { Single, Multiple };

    ListBox(const QString &name, QWidget *parent, Order order = Unsorted, Selection selection = Single);

    bool isSorted() const { return sorted_; }
    bool isMultiSelect() const { return multi_; }

    // Items. In a sorted list a new item goes after the items equal to it.
    void addItem(const QString &text);
    void addItems(const QStringList &texts);   // one bulk insertion
    void removeItem(int index);
    void clear();                              // current index becomes -1, no click
    QString itemText(int index) const;         // empty when out of range
    QStringList items() const;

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

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    int insertPosition(const QString &text) const;
    void setCurrentQuietly(int index);

    bool sorted_;
    bool multi_;
    int quiet_ = 0;   // > 0 while the program itself changes the list
};

// Case-insensitive ordering the sorted lists use.
bool lessNoCase(const QString &a, const QString &b);

} // namespace mvt
