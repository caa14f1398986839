#pragma once

#include "TCount.h"

#include <QImage>
#include <QString>

#include <optional>

// What the lines of a text stand for beyond their words, told by whoever filled the box with it
// (TMemo::setLineProvider): a line's tooltip names the line, then adds this provider's note. The
// box asks only while its text is as the last programmatic change left it (TMemoModel::isClean),
// and lets the provider go with the next such change.
class TMemoLineProvider {
public:
    struct TNote {
        QString text;     // plain text, wrapped to the picture's width
        QImage picture;   // shown at its device-independent size above the text; may be null
    };

    virtual ~TMemoLineProvider() = default;

    // About line `line` (from 0) of the text it was installed for, the picture for a screen of
    // that pixel ratio; nothing when the line stands for nothing more. Precondition: `line` is
    // below the text's line count.
    virtual std::optional<TNote> noteOn(TCount line, qreal devicePixelRatio) const = 0;
};
