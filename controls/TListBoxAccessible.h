#pragma once

#include <QAccessibleWidget>

#include <QList>

class TListBox;

// What a screen reader sees of a TListBox: a list whose children are its rows (list items named
// by their texts), the current one selected, and focused while the list has the focus. A row's
// interface is made when first asked for and kept with the list's; past the last row it is no
// longer valid.
class TListBoxAccessible : public QAccessibleWidget {
public:
    explicit TListBoxAccessible(TListBox* list);
    ~TListBoxAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    TListBox* list() const;

    mutable QList<QAccessible::Id> rows_;  // by row; 0 where none was asked for yet
};
