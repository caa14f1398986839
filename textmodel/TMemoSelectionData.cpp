/*
 * Offers a range of a document as plain text under two MIME names, building the text from the held
 * lines and places when a supported format is requested.
 */
#include "TMemoSelectionData.h"

#include "MemoText.h"

namespace {

const QString kPlainText = QStringLiteral("text/plain");
const QString kUtf8Text = QStringLiteral("text/plain;charset=utf-8");

}  // namespace

TMemoSelectionData::TMemoSelectionData(TLines document, TMemoPos from, TMemoPos to)
    : document_(std::move(document)), from_(from), to_(to)
{
}

bool TMemoSelectionData::hasFormat(const QString& mimeType) const
{
    return mimeType == kPlainText || mimeType == kUtf8Text;
}

QStringList TMemoSelectionData::formats() const { return {kPlainText, kUtf8Text}; }

QVariant TMemoSelectionData::retrieveData(const QString& mimeType, QMetaType type) const
{
    if (!hasFormat(mimeType))
        return QVariant();
    // The requested type, not the MIME name, picks the form: QString gets UTF-16, others UTF-8.
    if (type.id() == QMetaType::QString)
        return MemoText::between(document_, from_, to_);
    return MemoText::utf8Between(document_, from_, to_);
}
