#pragma once

#include "TLines.h"
#include "TMemoPos.h"

#include <QMimeData>

// The box's selection as clipboard data that makes its text only when it is asked for: it holds
// the document's version and the two places (O(1), as versions share their lines), so that
// extending a selection of a million lines by a key costs nothing until another program pastes.
// Other programs ask for bytes: they get the store's UTF-8 copied once (MemoText::utf8Between),
// with no UTF-16 text made on the way; a paste within the program asks for the text as a QString,
// which keeps lone surrogates as they are.
// Precondition for the places: ordered, in the document, and within the copy bound.
class TMemoSelectionData : public QMimeData {
    Q_OBJECT
public:
    TMemoSelectionData(TLines document, TMemoPos from, TMemoPos to);

    bool hasFormat(const QString& mimeType) const override;
    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    TLines document_;
    TMemoPos from_;
    TMemoPos to_;
};
