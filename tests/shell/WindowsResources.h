#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

// One resource of a Windows program, named by numbers: its type (3 an icon image, 14 an icon
// group, 16 a version record, 24 a manifest), its id and its language.
struct TWindowsResource {
    quint16 type = 0;
    quint16 id = 0;
    quint16 language = 0;
    QByteArray data;
};

// The resources of `file`, either an executable (a PE file, read through its resource directory,
// as Windows reads it) or a compiled resource file (.res). Resources named by strings read with
// type or id 0. Empty if `file` is neither or is cut short.
QList<TWindowsResource> windowsResources(const QByteArray& file);

// The first resource of `type` (and `id`, where given) among `resources`.
std::optional<TWindowsResource> findResource(const QList<TWindowsResource>& resources, quint16 type,
                                             std::optional<quint16> id = std::nullopt);
