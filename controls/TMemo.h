#pragma once

#include "TOutput.h"

#include <QAbstractScrollArea>

// Placeholder: the editable output box over the line store.
class TMemo : public QAbstractScrollArea, public TOutput {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);

    void clear() override;
    void add(const TLines& lines) override;
    TCount lineCount() const override;

    // The text split at its line breaks (see TOutputLines).
    const TLines& document() const;

private:
    TLines document_;
};
