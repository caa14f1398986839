#pragma once

#include <QAccessibleWidget>

#include <QList>

class QAbstractScrollArea;
class TListRows;

// What a screen reader sees of a list of rows (a TListBox): a list whose children are its rows (list items named
// by their texts), the current one selected, and focused while the list has the focus. A row's
// interface is made when first asked for and kept with the list's; past the last row it is no
// longer valid.
class TListBoxAccessible : public QAccessibleWidget {
public:
    // `rows` are those of `list`, and live as long.
    TListBoxAccessible(QAbstractScrollArea* list, const TListRows* rows);
    ~TListBoxAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    QAbstractScrollArea* list() const;

    const TListRows* rows_;
    mutable QList<QAccessible::Id> rowIds_;  // by row; 0 where none was asked for yet
};
