#include "TMemoSelectionData.h"

#include "TMemoText.h"

namespace {

const QString kPlainText = QStringLiteral("text/plain");

}  // namespace

TMemoSelectionData::TMemoSelectionData(TLines document, TMemoPos from, TMemoPos to)
    : document_(std::move(document)), from_(from), to_(to)
{
}

bool TMemoSelectionData::hasFormat(const QString& mimeType) const { return mimeType == kPlainText; }

QStringList TMemoSelectionData::formats() const { return {kPlainText}; }

QVariant TMemoSelectionData::retrieveData(const QString& mimeType, QMetaType type) const
{
    Q_UNUSED(type);
    if (mimeType != kPlainText)
        return QVariant();
    return TMemoText::between(document_, from_, to_);
}
